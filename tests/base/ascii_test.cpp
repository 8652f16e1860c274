/*
 * Tests the ASCII helpers. Each class and hex_value is checked at its edges and at the character
 * just outside them. Lower-casing and case-insensitive comparison must change only ASCII letters.
 */
#include "base/ascii.h"

#include <gtest/gtest.h>

namespace inkra::ascii {
namespace {

// The edges of each class, and bytes above 0x7F, which no class holds.
TEST(Ascii, ClassesStopAtTheirEdges) {
  // value is the expected hex_value result, and -1 means the character is not a hex digit.
  struct Case {
    int c;
    bool alpha, digit, hex;
    int value;
  };
  // The punctuation cases sit just before or after the digit and letter ranges. A byte above 0x7F
  // cast to char is negative where char is signed, so the helpers must handle negative ints.
  const Case cases[] = {
      {'a', true, false, true, 10},   {'f', true, false, true, 15},
      {'g', true, false, false, -1},  {'z', true, false, false, -1},
      {'A', true, false, true, 10},   {'F', true, false, true, 15},
      {'G', true, false, false, -1},  {'Z', true, false, false, -1},
      {'0', false, true, true, 0},    {'9', false, true, true, 9},
      {'/', false, false, false, -1}, {':', false, false, false, -1},
      {'@', false, false, false, -1}, {'[', false, false, false, -1},
      {'`', false, false, false, -1}, {'{', false, false, false, -1},
      {-1, false, false, false, -1},  {static_cast<char>(0xC3), false, false, false, -1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.c);
    EXPECT_EQ(is_alpha(test.c), test.alpha);
    EXPECT_EQ(is_digit(test.c), test.digit);
    EXPECT_EQ(is_alnum(test.c), test.alpha || test.digit);
    EXPECT_EQ(is_hex_digit(test.c), test.hex);
    EXPECT_EQ(hex_value(test.c), test.value);
  }
}

TEST(Ascii, CaseTouchesOnlyAsciiLetters) {
  EXPECT_EQ(lowered("Content-TYPE: @[`{"), "content-type: @[`{");
  EXPECT_EQ(lowered("\xC3\x9C"), "\xC3\x9C");
  EXPECT_TRUE(equals_ignoring_case("Location", "lOCATION"));
  EXPECT_FALSE(equals_ignoring_case("Location", "Locatio"));
  // '@' and '`' differ by the same 0x20 as a letter's two cases, yet they are not letters.
  EXPECT_FALSE(equals_ignoring_case("@", "`"));
  // Bytes above 0x7F never fold, so these two sequences stay unequal.
  EXPECT_FALSE(equals_ignoring_case("\xC3\x9C", "\xC3\xBC"));
}

}  // namespace
}  // namespace inkra::ascii
