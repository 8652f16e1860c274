#pragma once

#include <optional>

#include "base/error.h"
#include "config/config.h"

namespace inkra::config {

// The Config of config_path(), or none when nothing can be found there. Fails with
// "Failed to read config from <path>" when the file cannot be read, is no regular file
// (after links), is larger than 1 MiB or is not UTF-8, and
// "Failed to parse config from <path>" when parse_config refuses it.
Result<std::optional<Config>> load_config();

// Writes `config` to config_path(), creating its folder (mode 0700) when missing and
// replacing the file whole (mode 0600); when the path is a symbolic link, the link stays
// and the file it points to is replaced. Fails with "Failed to create config dir: <dir>"
// or "Failed to write config to <path>"; a failed write leaves the old file untouched.
Status save_config(const Config& config);

}  // namespace inkra::config
