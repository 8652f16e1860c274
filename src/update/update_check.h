#pragma once

#include <optional>
#include <string>

#include "update/update_settings.h"

namespace inkra::update {

// The latest release's version with every leading 'v' removed, when that text differs
// from the program's version (a plain text comparison: an older release counts too); none
// when they are equal and on any failure. Blocks until the release source answers.
std::optional<std::string> check_for_update();

// The same against the given settings' release source and current version.
std::optional<std::string> check_for_update(const UpdateSettings& settings);

}  // namespace inkra::update
