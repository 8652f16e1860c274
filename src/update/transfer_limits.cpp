/*
 * Returns the shipped transfer limits; the testing build may lower the stall time from the
 * environment but never raise it.
 */
#include "update/transfer_limits.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace inkra::update {

net::TransferLimits release_transfer_limits() {
  net::TransferLimits limits = RELEASE_TRANSFER_LIMITS;
#ifdef INKRA_UPDATE_TESTING
  if (const char* text = std::getenv("INKRA_TEST_RELEASE_STALL_SECONDS"); text != nullptr) {
    const std::string_view digits = text;
    long seconds = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    // The whole text must be a positive number of seconds below the shipped stall. With a
    // 30-second stall, "5" applies, while "45", "0", "5s" or "" leave it at 30.
    if (error == std::errc() && end == digits.data() + digits.size() && seconds > 0 &&
        std::chrono::seconds(seconds) < limits.stall) {
      limits.stall = std::chrono::seconds(seconds);
    }
  }
#endif
  return limits;
}

}  // namespace inkra::update
