#include "base/unicode.h"

#include <gtest/gtest.h>

namespace inkra::unicode {
namespace {

TEST(Unicode, FullLowerCasing) {
  EXPECT_EQ(to_lower("My First Blog"), "my first blog");
  EXPECT_EQ(to_lower("\xC3\x9C" "BER"), "\xC3\xBC" "ber");  // ÜBER
  // İ lower-cases to i and a combining dot: one character becomes two.
  EXPECT_EQ(to_lower("\xC4\xB0"), "i\xCC\x87");
  // Final sigma: ΟΔΟΣ becomes οδος with ς at the end.
  EXPECT_EQ(to_lower("\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3"), "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82");
}

TEST(Unicode, Properties) {
  EXPECT_TRUE(is_alphabetic(U'a'));
  EXPECT_TRUE(is_alphabetic(U'é'));
  EXPECT_FALSE(is_alphabetic(U'!'));
  EXPECT_EQ(category(U'7'), Category::DecimalNumber);
  EXPECT_EQ(category(U'Ⅻ'), Category::LetterNumber);
  EXPECT_EQ(category(U'½'), Category::OtherNumber);
  EXPECT_EQ(category(U'_'), Category::Other);
  EXPECT_TRUE(is_white_space(U'\u3000'));
  EXPECT_TRUE(is_white_space(U'\u0085'));
  EXPECT_FALSE(is_white_space(U'\u200B'));
}

TEST(Unicode, DisplayWidth) {
  struct Case {
    std::string_view text;
    std::size_t width;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"\xE2\x97\x8F\xE2\x97\x8B\xE2\x80\xBA", 3},  // ● ○ › are ambiguous: one each
      {"\xE4\xB8\xAD\xE6\x96\x87", 4},              // 中文
      {"e\xCC\x81", 1},                             // e + combining acute
      {"a\xE2\x80\x8B" "b", 2},                     // zero-width space is a format char
      {"\xF0\x9F\x98\x80", 2},                      // emoji, wide
  };
  for (const Case& c : cases) EXPECT_EQ(display_width(c.text), c.width) << c.text;
}

}  // namespace
}  // namespace inkra::unicode
