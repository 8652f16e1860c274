/*
 * Finds the per-user settings folder from environment variables alone; nothing on disk is checked.
 */
#include "platform/app_data_dir.h"

#include <cstdlib>

namespace inkra::platform {

Result<std::filesystem::path> app_data_dir() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr) {
    std::filesystem::path path(xdg);
    // A relative value such as "cfg" falls through to HOME.
    if (path.is_absolute()) return path;
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".config";
  }
  return fail("Could not determine config directory");
}

}  // namespace inkra::platform
