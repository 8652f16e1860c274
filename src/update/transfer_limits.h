#pragma once

#include <chrono>

#include "api/http.h"

namespace inkra::update {

// The limits of the shipped program. A release download of a few megabytes runs far
// faster than the floor on any usable line, while a source that sends a trickle, however
// steady, is given up after the stall time.
inline constexpr api::TransferLimits RELEASE_TRANSFER_LIMITS{.connect = std::chrono::seconds(10),
                                                             .min_bytes_per_second = 1024,
                                                             .stall = std::chrono::seconds(30)};

// How long the facility's requests wait on a release source that stops answering, so
// neither the update command nor the background check can hang on one: the shipped
// limits, except that the testing library (INKRA_UPDATE_TESTING) lets a whole number
// of seconds in INKRA_TEST_RELEASE_STALL_SECONDS shorten the stall time.
api::TransferLimits release_transfer_limits();

}  // namespace inkra::update
