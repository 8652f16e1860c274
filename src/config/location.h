#pragma once

#include <filesystem>

#include "base/error.h"

namespace inkra::config {

// The folder "inkra" below the user's settings folder, or the settings folder's error.
// The folder is not created.
Result<std::filesystem::path> config_dir();

// The file "config.toml" inside config_dir(), or config_dir()'s error unchanged.
Result<std::filesystem::path> config_path();

}  // namespace inkra::config
