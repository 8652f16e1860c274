#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/error.h"

namespace inkra::config {

// The whole content of the regular file at `path` (links followed) when it holds at most
// `max_bytes`. Fails with the system's text when it cannot be opened or read, and with a
// text of its own for a folder, device or FIFO (never waiting for a writer) or a larger file.
Result<std::string> read_file(const std::filesystem::path& path, std::size_t max_bytes);

// Creates the folder `dir` and every missing parent with mode 0700; an existing folder
// is no error. Fails with the system's text, also when a non-folder stands in the way.
Status create_private_dirs(const std::filesystem::path& dir);

// Replaces the file at `path` by one holding exactly `text` with mode 0600: the text goes
// to a new file beside the file `path` links to (itself when no link), is flushed to disk
// and renamed over that file, so a link stays a link, and a failure leaves the old file
// as it was and no temporary file behind.
Status replace_file(const std::filesystem::path& path, std::string_view text);

}  // namespace inkra::config
