#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"

namespace inkra::update {

// The SHA-256 of the bytes in lower-case hex; an UpdateError if the digest library fails.
Result<std::string> sha256_hex(std::string_view bytes);

// Success when `bytes` match the listed "<algorithm>:<hex>" digest, or when none is listed.
// SHA-256 and SHA-512 are checked, their names and hex digits in any case. A mismatch, a
// malformed digest or an algorithm that cannot be checked is an UpdateError.
Status verify_digest(std::string_view bytes, const std::optional<std::string>& digest);

}  // namespace inkra::update
