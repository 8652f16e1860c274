/*
 * Checks that ScopedEnvironment gives back a variable's earlier value or its absence after one
 * change, two changes, an unset followed by a set, or a start from an empty value. In each case an
 * outer ScopedEnvironment sets the starting value, and it gives the variable back as it was when
 * the test began.
 */
#include "support/scoped_environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

namespace inkra::test_support {
namespace {

constexpr const char* NAME = "INKRA_SCOPED_ENVIRONMENT_TEST";

std::optional<std::string> current() {
  const char* value = ::getenv(NAME);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(ScopedEnvironment, GivesBackTheEarlierValueOrItsAbsence) {
  struct Case {
    std::optional<std::string> before;  // none: unset
    std::vector<std::optional<std::string>> changes;
  };
  const Case cases[] = {
      {std::nullopt, {"new"}},           {"old", {"new"}},
      {"old", {std::nullopt}},           {std::nullopt, {"first", "second"}},
      {"old", {std::nullopt, "second"}}, {"", {"new"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before.value_or("(unset)"));
    ScopedEnvironment outer;
    outer.set(NAME, c.before);
    {
      ScopedEnvironment environment;
      for (const auto& value : c.changes) {
        environment.set(NAME, value);
        EXPECT_EQ(current(), value);
      }
    }
    EXPECT_EQ(current(), c.before);
  }
  // Holds only if the variable was unset when the test began, since each case's outer object gives
  // that state back.
  EXPECT_EQ(current(), std::nullopt);
}

}  // namespace
}  // namespace inkra::test_support
