/*
 * Fixes the release address and the allowed URL schemes at compile time; the environment override
 * is compiled in only under INKRA_UPDATE_TESTING.
 */
#include "update/source_address.h"

#include <cstdlib>

#include "base/build_settings.h"

namespace inkra::update {

std::string release_api_url() {
#ifdef INKRA_UPDATE_TESTING
  // An unset or empty variable falls back to the build setting.
  if (const char* address = std::getenv("INKRA_TEST_RELEASE_API_URL");
      address != nullptr && *address != '\0') {
    return address;
  }
#endif
  return std::string(build::RELEASE_API_URL);
}

net::SchemePolicy release_scheme_policy() {
#ifdef INKRA_UPDATE_TESTING
  return net::SchemePolicy::HttpsOrLoopbackHttp;
#else
  return net::SchemePolicy::HttpsOnly;
#endif
}

}  // namespace inkra::update
