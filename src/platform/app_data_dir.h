#pragma once

#include <filesystem>

#include "base/error.h"

namespace inkra::platform {

// The user's folder for application settings: $XDG_CONFIG_HOME when it is set and
// absolute, else $HOME/.config; with neither, the error "Could not determine config
// directory". The folder is not created.
Result<std::filesystem::path> app_data_dir();

}  // namespace inkra::platform
