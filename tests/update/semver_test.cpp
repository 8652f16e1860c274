/*
 * Tests the version logic that release choice depends on. parse_semver accepts exactly
 * MAJOR.MINOR.PATCH with optional "-" pre-release and "+" build parts and drops the build part.
 * compare_precedence orders versions, ignoring build metadata. is_compatible decides whether a
 * candidate keeps the current major (and, under major 0, the minor). Every parse failure has the
 * same message shape, quoting the input unchanged.
 */
#include "update/semver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace inkra::update {
namespace {

// Records a parse failure without stopping the test and returns a default SemVer, so later checks
// still run.
SemVer parsed(std::string_view text) {
  auto version = parse_semver(text);
  EXPECT_TRUE(version) << text;
  return version ? *version : SemVer{};
}

TEST(SemVer, ReadsNumbersPreReleaseAndDropsBuildMetadata) {
  // "x-y" shows a hyphen is allowed inside a pre-release identifier; everything after "+" is
  // discarded, hyphen included.
  const SemVer version = parsed("1.22.333-rc.1.x-y+build.5-a");
  EXPECT_EQ(version.major, 1u);
  EXPECT_EQ(version.minor, 22u);
  EXPECT_EQ(version.patch, 333u);
  EXPECT_EQ(version.pre_release, (std::vector<std::string>{"rc", "1", "x-y"}));
  EXPECT_TRUE(parsed("0.1.10+only.build").pre_release.empty());
}

TEST(SemVer, RefusesMalformedTexts) {
  // Refusals include leading zeros in numbers and in numeric pre-release identifiers ("-01"),
  // empty identifiers ("a..b"), characters outside letters, digits and hyphen, surrounding spaces,
  // a "v" prefix, and 18446744073709551616, which is 2^64 and one past the largest 64-bit value.
  for (const char* text : {"", "1", "1.2", "1.2.3.4", "v1.2.3", "01.2.3", "1.02.3", "1.2.03",
                           "1.2.3-", "1.2.3-01", "1.2.3-a..b", "1.2.3+", "1.2.3+a_b", "1.2.3-a$",
                           " 1.2.3", "1.2.3 ", "-1.2.3", "1.2.x", "18446744073709551616.0.0"}) {
    const auto version = parse_semver(text);
    ASSERT_FALSE(version) << '"' << text << '"';
    EXPECT_EQ(version.error().message(),
              "SemVerError: Not a semantic version: " + std::string(text));
  }
}

TEST(SemVer, PrecedenceFollowsTheOrderOfTheRules) {
  // Each one lower than the next.
  const std::vector<std::string> ascending = {
      "0.1.9",       "0.1.10-alpha",  "0.1.10-alpha.1", "0.1.10-alpha.beta",
      "0.1.10-beta", "0.1.10-beta.2", "0.1.10-beta.11", "0.1.10-rc.1",
      "0.1.10",      "0.1.11",        "0.2.0",          "1.0.0",
      "1.0.10",      "2.0.0",         "10.0.0",         "18446744073709551615.0.0"};
  // Each adjacent pair is checked in both directions, so the comparison must be antisymmetric.
  for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
    const SemVer lower = parsed(ascending[i]);
    const SemVer higher = parsed(ascending[i + 1]);
    EXPECT_EQ(compare_precedence(lower, higher), std::strong_ordering::less)
        << ascending[i] << " < " << ascending[i + 1];
    EXPECT_EQ(compare_precedence(higher, lower), std::strong_ordering::greater)
        << ascending[i + 1] << " > " << ascending[i];
  }
  // Build metadata never affects precedence, even when only one side has it.
  EXPECT_EQ(compare_precedence(parsed("1.2.3+a"), parsed("1.2.3+b")), std::strong_ordering::equal);
  EXPECT_EQ(compare_precedence(parsed("1.2.3-rc.1+a"), parsed("1.2.3-rc.1")),
            std::strong_ordering::equal);
}

TEST(SemVer, CompatibleKeepsMajorAndForMajorZeroTheMinor) {
  struct Case {
    const char* current;
    const char* candidate;
    bool compatible;
  };
  // The major must match; under major 0 the minor must match too. Pre-releases can be compatible,
  // and 0.0.1 → 0.0.2 counts as compatible because the patch is never compared.
  const Case cases[] = {
      {"0.1.10", "0.1.11", true}, {"0.1.10", "0.1.99-rc.1", true}, {"0.1.10", "0.2.0", false},
      {"0.1.10", "1.0.0", false}, {"1.2.3", "1.9.0", true},        {"1.2.3", "2.0.0", false},
      {"1.2.3", "0.2.3", false},  {"0.0.1", "0.0.2", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_compatible(parsed(c.current), parsed(c.candidate)), c.compatible)
        << c.current << " -> " << c.candidate;
  }
}

}  // namespace
}  // namespace inkra::update
