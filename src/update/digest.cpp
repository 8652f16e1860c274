#include "update/digest.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>

#include "update/update_error.h"

namespace inkra::update {
namespace {

constexpr std::string_view SHA256_PREFIX = "sha256:";

std::string to_lower_ascii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool is_sha256_hex(std::string_view hex) {
  return hex.size() == 64 &&
         std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); });
}

}  // namespace

Result<std::string> sha256_hex(std::string_view bytes) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int md_size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), md, &md_size, EVP_sha256(), nullptr) != 1) {
    return fail_with(ErrorKind::Update, "Could not compute the SHA-256 of the download");
  }
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * md_size);
  for (unsigned int i = 0; i < md_size; ++i) {
    out += HEX[md[i] >> 4];
    out += HEX[md[i] & 0x0F];
  }
  return out;
}

Status verify_digest(std::string_view bytes, const std::optional<std::string>& digest) {
  if (!digest || !digest->starts_with(SHA256_PREFIX)) return {};
  const std::string expected =
      to_lower_ascii(std::string_view(*digest).substr(SHA256_PREFIX.size()));
  if (!is_sha256_hex(expected)) {
    return fail_with(ErrorKind::Update, "Malformed SHA-256 digest: " + *digest);
  }
  auto actual = sha256_hex(bytes);
  if (!actual) return tl::unexpected(std::move(actual.error()));
  if (*actual != expected) {
    return fail_with(ErrorKind::Update,
                     "SHA-256 mismatch: expected " + expected + ", got " + *actual);
  }
  return {};
}

}  // namespace inkra::update
