#pragma once

#include <filesystem>
#include <string_view>

#include "base/error.h"

namespace inkra::update {

// The path of the running executable with every link resolved; an IoError if the
// system cannot tell it.
Result<std::filesystem::path> running_executable();

// Replaces the regular file at `target` (links resolved) with `contents`, keeping its
// permission bits: the bytes go to a temporary file in the same folder, are flushed,
// and the temporary file is renamed over the old one. On any failure the old file is
// untouched, no temporary file stays behind, and the result is an IoError.
Status replace_executable(const std::filesystem::path& target, std::string_view contents);

}  // namespace inkra::update
