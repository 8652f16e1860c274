#pragma once

#include <string_view>
#include <vector>

#include "base/error.h"
#include "update/release.h"

namespace inkra::update {

// The release of a single-release answer; keys the update does not use are skipped.
// A JsonError with the reader's message when the body does not decode.
Result<Release> read_release_body(std::string_view body);

// The releases of a release-list answer (a JSON array), in the answer's order.
Result<std::vector<Release>> read_release_list_body(std::string_view body);

}  // namespace inkra::update
