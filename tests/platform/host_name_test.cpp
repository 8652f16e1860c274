/*
 * Checks that host_name() succeeds and equals gethostname's result made valid UTF-8.
 */
#include "platform/host_name.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/utf8.h"

namespace inkra::platform {
namespace {

TEST(HostName, MatchesTheSystemsName) {
  char expected[256] = {};
  // One byte short, so the zeroed last byte always terminates.
  ASSERT_EQ(gethostname(expected, sizeof expected - 1), 0);
  const auto name = host_name();
  ASSERT_TRUE(name);
  EXPECT_EQ(*name, utf8::to_valid(expected));
}

}  // namespace
}  // namespace inkra::platform
