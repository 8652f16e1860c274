#include "update/digest.h"

#include <gtest/gtest.h>

namespace inkra::update {
namespace {

constexpr std::string_view ABC_SHA256 =
    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

TEST(Digest, Sha256OfKnownInputs) {
  EXPECT_EQ(sha256_hex("abc"), std::string(ABC_SHA256));
  EXPECT_EQ(sha256_hex(""),
            std::string("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
}

TEST(Digest, VerifiesListedSha256AndPassesWhatCannotBeChecked) {
  struct Case {
    std::optional<std::string> digest;
    std::optional<std::string> error;  // none: accepted
  };
  const std::string upper =
      "sha256:BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
  const Case cases[] = {
      {std::nullopt, std::nullopt},
      {"sha256:" + std::string(ABC_SHA256), std::nullopt},
      {upper, std::nullopt},
      {"sha512:abcd", std::nullopt},
      {"sha256:" + std::string(64, '0'), "UpdateError: SHA-256 mismatch: expected " +
                                             std::string(64, '0') + ", got " +
                                             std::string(ABC_SHA256)},
      {"sha256:abc", "UpdateError: Malformed SHA-256 digest: sha256:abc"},
      {"sha256:" + std::string(63, 'a') + "g",
       "UpdateError: Malformed SHA-256 digest: sha256:" + std::string(63, 'a') + "g"},
      {"sha256:", "UpdateError: Malformed SHA-256 digest: sha256:"},
  };
  for (const Case& c : cases) {
    const auto verified = verify_digest("abc", c.digest);
    EXPECT_EQ(verified.has_value(), !c.error.has_value()) << c.digest.value_or("(none)");
    if (!verified && c.error) {
      EXPECT_EQ(verified.error().message(), *c.error);
    }
  }
}

}  // namespace
}  // namespace inkra::update
