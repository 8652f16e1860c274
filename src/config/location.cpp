/*
 * Derives the config folder and file paths from the platform's app data folder, passing its error
 * through unchanged.
 */
#include "config/location.h"

#include "platform/app_data_dir.h"

namespace inkra::config {

Result<std::filesystem::path> config_dir() {
  return platform::app_data_dir().map(
      [](const std::filesystem::path& dir) { return dir / "inkra"; });
}

Result<std::filesystem::path> config_path() {
  return config_dir().map([](const std::filesystem::path& dir) { return dir / "config.toml"; });
}

}  // namespace inkra::config
