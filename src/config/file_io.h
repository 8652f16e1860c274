#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/error.h"

namespace inkra::config {

// The whole content of the file at `path`; fails with the system's text when it cannot
// be opened or read (a folder included).
Result<std::string> read_file(const std::filesystem::path& path);

// Creates the folder `dir` and every missing parent with mode 0700; an existing folder
// is no error. Fails with the system's text, also when a non-folder stands in the way.
Status create_private_dirs(const std::filesystem::path& dir);

// Replaces the file at `path` by one holding exactly `text` with mode 0600: the text goes
// to a new file in the same folder, is flushed to disk and renamed over `path`, so a
// failure leaves the old file as it was and no temporary file behind.
Status replace_file(const std::filesystem::path& path, std::string_view text);

}  // namespace inkra::config
