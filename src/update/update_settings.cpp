#include "update/update_settings.h"

#include "base/build_settings.h"
#include "update/source_address.h"

namespace inkra::update {

UpdateSettings default_update_settings() {
  UpdateSettings settings;
  settings.current_version = std::string(build::VERSION);
  settings.target = std::string(build::TARGET_TRIPLE);
  settings.api_url = release_api_url();
  return settings;
}

}  // namespace inkra::update
