/*
 * Fills the settings of the shipped build from the build's version and target triple, the release
 * address and the release transfer limits, and leaves the executable path empty.
 */
#include "update/update_settings.h"

#include "base/build_settings.h"
#include "update/source_address.h"
#include "update/transfer_limits.h"

namespace inkra::update {

UpdateSettings default_update_settings() {
  UpdateSettings settings;
  settings.current_version = std::string(build::VERSION);
  settings.target = std::string(build::TARGET_TRIPLE);
  settings.api_url = release_api_url();
  settings.limits = release_transfer_limits();
  return settings;
}

}  // namespace inkra::update
