#include "platform/host_name.h"

#include <unistd.h>

#include <array>
#include <climits>

#include "base/utf8.h"

namespace inkra::platform {

std::optional<std::string> host_name() {
  std::array<char, HOST_NAME_MAX + 1> buffer{};
  if (gethostname(buffer.data(), buffer.size()) != 0) return std::nullopt;
  buffer.back() = '\0';  // POSIX leaves a cut name unterminated
  return utf8::to_valid(buffer.data());
}

}  // namespace inkra::platform
