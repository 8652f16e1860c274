/*
 * Checks downloaded bytes against a release digest written as "algorithm:hex", using OpenSSL's EVP
 * digests. The algorithm name is looked up case-insensitively in a table of SHA-256 and SHA-512.
 * The hex part is lowered and must have exactly twice the digest's byte length. The bytes are then
 * hashed to lowercase hex and compared. A missing digest passes unchecked, and `sha256_hex` gives
 * the SHA-256 hex of any bytes.
 */
#include "update/digest.h"

#include <openssl/evp.h>

#include <algorithm>

#include "base/ascii.h"
#include "update/update_error.h"

namespace inkra::update {
namespace {

// An algorithm a release may name before the colon of an asset's digest.
struct Algorithm {
  std::string_view name;   // lower case; the listed name matches in any case
  std::string_view label;  // as messages write it
  // Returns the OpenSSL digest used for this algorithm.
  const EVP_MD* (*md)();
};

constexpr Algorithm SHA256 = {"sha256", "SHA-256", EVP_sha256};
// Every algorithm `verify_digest` accepts; an unlisted name is refused.
constexpr Algorithm ALGORITHMS[] = {SHA256, {"sha512", "SHA-512", EVP_sha512}};

// The name is lowered first, so "SHA256" matches "sha256"; returns null when no entry matches.
const Algorithm* find_algorithm(std::string_view name) {
  const std::string lower = ascii::lowered(name);
  const auto* found = std::find_if(std::begin(ALGORITHMS), std::end(ALGORITHMS),
                                   [&](const Algorithm& a) { return a.name == lower; });
  return found != std::end(ALGORITHMS) ? found : nullptr;
}

// Requires the exact length as well as hex digits only, so a truncated or padded digest fails.
bool is_hex_of_size(std::string_view hex, std::size_t size) {
  return hex.size() == size &&
         std::all_of(hex.begin(), hex.end(), [](char c) { return ascii::is_hex_digit(c); });
}

Result<std::string> digest_hex(std::string_view bytes, const Algorithm& algorithm) {
  // `EVP_MAX_MD_SIZE` bounds every digest's length, so the buffer fits either algorithm.
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int md_size = 0;
  // `EVP_Digest` returns 1 on success; a null engine selects the default implementation.
  if (EVP_Digest(bytes.data(), bytes.size(), md, &md_size, algorithm.md(), nullptr) != 1) {
    return fail_with(ErrorKind::Update,
                     "Could not compute the " + std::string(algorithm.label) + " of the download");
  }
  std::string out;
  out.reserve(2 * md_size);
  for (unsigned int i = 0; i < md_size; ++i) {
    ascii::append_hex_byte(out, md[i], ascii::LOWER_HEX_DIGITS);
  }
  return out;
}

}  // namespace

Result<std::string> sha256_hex(std::string_view bytes) {
  return digest_hex(bytes, SHA256);
}

Status verify_digest(std::string_view bytes, const std::optional<std::string>& digest) {
  // No listed digest means nothing to check, and the download is accepted.
  if (!digest) return {};
  // The split is at the first colon, so "sha256:ab:cd" leaves "ab:cd", which then fails the hex
  // check.
  const std::size_t colon = digest->find(':');
  if (colon == std::string::npos) {
    return fail_with(ErrorKind::Update, "Malformed digest: " + *digest);
  }
  const std::string_view name = std::string_view(*digest).substr(0, colon);
  // Installing what could not be checked would make the listed digest worthless.
  const Algorithm* algorithm = find_algorithm(name);
  if (algorithm == nullptr) {
    return fail_with(ErrorKind::Update, "Unsupported digest algorithm: " + std::string(name));
  }
  // Lowered so an uppercase listed digest matches the lowercase output of `digest_hex`.
  const std::string expected = ascii::lowered(std::string_view(*digest).substr(colon + 1));
  // Twice the digest's byte size: 64 hex characters for SHA-256, 128 for SHA-512.
  const auto hex_size = static_cast<std::size_t>(2 * EVP_MD_get_size(algorithm->md()));
  if (!is_hex_of_size(expected, hex_size)) {
    return fail_with(ErrorKind::Update,
                     "Malformed " + std::string(algorithm->label) + " digest: " + *digest);
  }
  auto actual = digest_hex(bytes, *algorithm);
  if (!actual) return forward_error(actual);
  // Both sides are lowercase hex of the same length, so a plain string compare decides the match.
  if (*actual != expected) {
    return fail_with(ErrorKind::Update, std::string(algorithm->label) + " mismatch: expected " +
                                            expected + ", got " + *actual);
  }
  return {};
}

}  // namespace inkra::update
