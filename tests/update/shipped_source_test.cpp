/*
 * Checks that the shipped library's release source ignores the test-only environment settings.
 * With INKRA_TEST_RELEASE_API_URL or INKRA_TEST_RELEASE_STALL_SECONDS set through
 * ScopedEnvironment, the address, scheme policy and transfer limits still equal the build-time
 * constants.
 */
#include <gtest/gtest.h>

#include "base/build_settings.h"
#include "support/scoped_environment.h"
#include "update/source_address.h"
#include "update/transfer_limits.h"

namespace inkra::update {
namespace {

// Linked against the shipped library: no run-time setting may redirect it.
TEST(ShippedReleaseSource, IgnoresTheTestAddressAndAllowsHttpsOnly) {
  test_support::ScopedEnvironment environment;
  // A local plain-HTTP address; the result must still be build::RELEASE_API_URL under the
  // HTTPS-only policy.
  environment.set("INKRA_TEST_RELEASE_API_URL", "http://127.0.0.1:9");
  EXPECT_EQ(release_api_url(), build::RELEASE_API_URL);
  EXPECT_EQ(release_scheme_policy(), api::SchemePolicy::HttpsOnly);
}

TEST(ShippedReleaseSource, IgnoresTheTestStallLimit) {
  test_support::ScopedEnvironment environment;
  environment.set("INKRA_TEST_RELEASE_STALL_SECONDS", "1");
  // All three limit fields must equal RELEASE_TRANSFER_LIMITS, not only the stall time that the
  // variable would change.
  const api::TransferLimits limits = release_transfer_limits();
  EXPECT_EQ(limits.connect, RELEASE_TRANSFER_LIMITS.connect);
  EXPECT_EQ(limits.min_bytes_per_second, RELEASE_TRANSFER_LIMITS.min_bytes_per_second);
  EXPECT_EQ(limits.stall, RELEASE_TRANSFER_LIMITS.stall);
}

}  // namespace
}  // namespace inkra::update
