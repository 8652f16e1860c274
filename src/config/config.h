#pragma once

#include <string>
#include <string_view>

#include "base/build_settings.h"

namespace inkra::config {

// The service's default address: the base URL of a config file without "base_url".
inline constexpr std::string_view DEFAULT_BASE_URL = build::DEFAULT_BASE_URL;

// The settings kept between runs: the service API key and the service address
// (without "/api/v1").
struct Config {
  std::string api_key;
  std::string base_url{DEFAULT_BASE_URL};

  bool operator==(const Config&) const = default;
};

}  // namespace inkra::config
