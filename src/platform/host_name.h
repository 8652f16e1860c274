#pragma once

#include <optional>
#include <string>

namespace inkra::platform {

// The machine's host name as valid UTF-8 (invalid bytes become U+FFFD), or none
// when the system cannot tell it.
std::optional<std::string> host_name();

}  // namespace inkra::platform
