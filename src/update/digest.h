#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"

namespace inkra::update {

// The SHA-256 of the bytes in lower-case hex; an UpdateError if the digest library fails.
Result<std::string> sha256_hex(std::string_view bytes);

// Success when `bytes` match the listed digest. A "sha256:<hex>" digest is checked (hex in
// either case); a digest of another algorithm, or none, cannot be checked and passes.
// A mismatch or a malformed SHA-256 digest is an UpdateError.
Status verify_digest(std::string_view bytes, const std::optional<std::string>& digest);

}  // namespace inkra::update
