/*
 * Tests sha256_hex, which returns the lowercase hex SHA-256 of a byte string, and verify_digest,
 * which checks bytes against an optional "algorithm:hex" digest. Per the cases, a missing digest
 * is accepted. The sha256 and sha512 forms match with the algorithm name and hex in any letter
 * case. Anything else yields an UpdateError for a mismatch, bad hex, an unsupported algorithm or a
 * missing colon.
 */
#include "update/digest.h"

#include <gtest/gtest.h>

namespace inkra::update {
namespace {

// Hex digests of "abc": the first is asserted by the next test, and the second is the value that
// verify_digest must accept for "abc" under sha512.
constexpr std::string_view ABC_SHA256 =
    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
constexpr std::string_view ABC_SHA512 =
    "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
    "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f";

TEST(Digest, Sha256OfKnownInputs) {
  EXPECT_EQ(sha256_hex("abc"), std::string(ABC_SHA256));
  EXPECT_EQ(sha256_hex(""),
            std::string("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
}

TEST(Digest, VerifiesTheListedDigestInAnyCaseAndRefusesWhatCannotBeChecked) {
  struct Case {
    std::optional<std::string> digest;
    std::optional<std::string> error;  // none: accepted
  };
  const std::string upper_hex = "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
  const std::string wrong_256(64, '0');
  const std::string wrong_512(128, '0');
  // Hex length is checked per algorithm before comparing, so a 64-digit value under SHA512 is
  // malformed rather than a mismatch; a non-hex "g" or an empty value is malformed too. The
  // algorithm is the text before the colon, so ":" alone names an empty algorithm. Text with no
  // colon is a malformed digest. Mismatch messages echo the expected hex as given and the computed
  // hex in lowercase.
  const Case cases[] = {
      {std::nullopt, std::nullopt},
      {"sha256:" + std::string(ABC_SHA256), std::nullopt},
      {"sha256:" + upper_hex, std::nullopt},
      {"SHA256:" + std::string(ABC_SHA256), std::nullopt},
      {"Sha256:" + upper_hex, std::nullopt},
      {"sha512:" + std::string(ABC_SHA512), std::nullopt},
      {"SHA512:" + std::string(ABC_SHA512), std::nullopt},
      {"SHA256:" + wrong_256,
       "UpdateError: SHA-256 mismatch: expected " + wrong_256 + ", got " + std::string(ABC_SHA256)},
      {"sha512:" + wrong_512,
       "UpdateError: SHA-512 mismatch: expected " + wrong_512 + ", got " + std::string(ABC_SHA512)},
      {"SHA512:" + std::string(ABC_SHA256),
       "UpdateError: Malformed SHA-512 digest: SHA512:" + std::string(ABC_SHA256)},
      {"sha512:abcd", "UpdateError: Malformed SHA-512 digest: sha512:abcd"},
      {"sha256:abc", "UpdateError: Malformed SHA-256 digest: sha256:abc"},
      {"sha256:" + std::string(63, 'a') + "g",
       "UpdateError: Malformed SHA-256 digest: sha256:" + std::string(63, 'a') + "g"},
      {"sha256:", "UpdateError: Malformed SHA-256 digest: sha256:"},
      {"md5:900150983cd24fb0d6963f7d28e17f72", "UpdateError: Unsupported digest algorithm: md5"},
      {"sha3-256:" + std::string(64, 'a'), "UpdateError: Unsupported digest algorithm: sha3-256"},
      {":" + std::string(ABC_SHA256), "UpdateError: Unsupported digest algorithm: "},
      {std::string(ABC_SHA256), "UpdateError: Malformed digest: " + std::string(ABC_SHA256)},
      {"", "UpdateError: Malformed digest: "},
  };
  for (const Case& c : cases) {
    // Every case checks the same input, "abc".
    const auto verified = verify_digest("abc", c.digest);
    // Acceptance must match the absence of an expected error. The message is compared only when
    // both agree on failure, so a wrongly accepted or refused case is reported once.
    EXPECT_EQ(verified.has_value(), !c.error.has_value()) << c.digest.value_or("(none)");
    if (!verified && c.error) {
      EXPECT_EQ(verified.error().message(), *c.error);
    }
  }
}

}  // namespace
}  // namespace inkra::update
