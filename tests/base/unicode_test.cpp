/*
 * Tests the Unicode helpers: full lower-casing that can lengthen text, property lookups,
 * display_width counted in terminal cells, and next_glyph, which measures the first glyph of a
 * text. Widths follow the East Asian Width rule, with ambiguous characters taking one cell. The
 * exceptions are complete emoji sequences, which form one glyph two cells wide.
 */
#include "base/unicode.h"

#include <gtest/gtest.h>

namespace inkra::unicode {
namespace {

TEST(Unicode, FullLowerCasing) {
  // Plain ASCII only changes case, and its length stays the same.
  EXPECT_EQ(to_lower("My First Blog"), "my first blog");
  // clang-format off
  EXPECT_EQ(to_lower("\xC3\x9C" "BER"), "\xC3\xBC" "ber");  // ÜBER
  // clang-format on
  // İ lower-cases to i and a combining dot: one character becomes two.
  EXPECT_EQ(to_lower("\xC4\xB0"), "i\xCC\x87");
  // Final sigma: ΟΔΟΣ becomes οδος with ς at the end.
  EXPECT_EQ(to_lower("\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3"), "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82");
}

TEST(Unicode, Properties) {
  EXPECT_TRUE(is_alphabetic(U'a'));
  EXPECT_TRUE(is_alphabetic(U'é'));
  EXPECT_FALSE(is_alphabetic(U'!'));
  // '_' falls outside the number categories into Other.
  EXPECT_EQ(category(U'7'), Category::DecimalNumber);
  EXPECT_EQ(category(U'Ⅻ'), Category::LetterNumber);
  EXPECT_EQ(category(U'½'), Category::OtherNumber);
  EXPECT_EQ(category(U'_'), Category::Other);
  // White space takes in the ideographic space and U+0085, but not the zero-width space.
  EXPECT_TRUE(is_white_space(U'\u3000'));
  EXPECT_TRUE(is_white_space(U'\u0085'));
  EXPECT_FALSE(is_white_space(U'\u200B'));
}

// A width is the sum over glyphs. Combining marks and format characters add 0, wide characters add
// 2, and a soft hyphen still takes 1.
TEST(Unicode, DisplayWidth) {
  struct Case {
    std::string_view text;
    std::size_t width;
  };
  // clang-format off
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"\xE2\x97\x8F\xE2\x97\x8B\xE2\x80\xBA", 3},  // ● ○ › are ambiguous: one each
      {"\xE4\xB8\xAD\xE6\x96\x87", 4},              // 中文
      {"e\xCC\x81", 1},                             // e + combining acute
      {"a\xE2\x80\x8B" "b", 2},                     // zero-width space is a format char
      {"a\xC2\xAD" "b", 3},                         // but a soft hyphen takes a cell
      {"\xF0\x9F\x98\x80", 2},                      // emoji, wide
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(display_width(c.text), c.width) << c.text;
}

// ZWJ joins, skin-tone modifiers, flag pairs, tag flags, keycaps and VS16 each make one glyph two
// cells wide, and any broken form falls back to per-character widths. Example: "Family " is 7, the
// family is 2 and " end" is 4, so 13. In the last case the escape takes 1 and cuts the sequence,
// so the two women give 2 + 1 + 2 = 5.
TEST(Unicode, EmojiPresentationSequenceIsOneGlyphTwoCellsWide) {
  struct Case {
    const char* name;
    std::string_view text;
    std::size_t width;
  };
  const Case cases[] = {
      {"ZWJ family", "\U0001F469\u200D\U0001F469\u200D\U0001F467", 2},
      {"ZWJ with VS16 inside", "\u2764\uFE0F\u200D\U0001F525", 2},
      {"ZWJ of a text-default pictograph", "\u2764\u200D\U0001F525", 2},
      {"skin-tone modifier", "\U0001F44D\U0001F3FD", 2},
      {"modifier inside a ZWJ sequence", "\U0001F9D1\u200D\U0001F91D\u200D\U0001F9D1\U0001F3FD", 2},
      {"flag", "\U0001F1EB\U0001F1F7", 2},
      {"two flags", "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", 4},
      {"tag flag", "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F", 2},
      {"keycap", "1\uFE0F\u20E3", 2},
      {"keycap #", "#\uFE0F\u20E3", 2},
      {"VS16 after a narrow emoji", "\u2764\uFE0F", 2},
      {"VS16 after a wide emoji", "\u231A\uFE0F", 2},
      {"in a sentence", "Family \U0001F469\u200D\U0001F469\u200D\U0001F467 end", 13},
      {"modifier in a sentence", "Thumbs \U0001F44D\U0001F3FD up", 12},
      // Everything else keeps the East Asian Width rule.
      {"lone regional indicator", "\U0001F1EB", 1},
      {"three regional indicators", "\U0001F1EB\U0001F1F7\U0001F1E9", 3},
      {"modifier alone", "\U0001F3FD", 2},
      {"modifier after a letter", "a\U0001F3FD", 3},
      {"VS16 after a letter", "a\uFE0F", 1},
      {"keycap without VS16", "1\u20E3", 1},
      {"text-default emoji", "\u2764", 1},
      {"ZWJ between letters", "a\u200Db", 2},
      {"ZWJ before a non-pictograph", "\U0001F469\u200Da", 3},
      {"dangling ZWJ", "\U0001F469\u200D", 2},
      {"marks before anything", "\u0301\u200D\U0001F469", 2},
      {"control after an emoji", "\U0001F469\x1b\u200D\U0001F469", 5},
  };
  // The case name, not the text, identifies a failing case here, because many texts do not print
  // readably.
  for (const Case& c : cases) EXPECT_EQ(display_width(c.text), c.width) << c.name;
}

// next_glyph is read at offset 0 and returns its length in bytes and its width. A ZWJ sequence is
// taken whole. A flag pair stops before the third indicator, after 8 bytes at 4 per indicator.
// Leading marks form their own glyph of width 0: two 2-byte marks make length 4. A control or an
// invalid byte stands alone, and the mark after it is not joined.
TEST(Unicode, GlyphHoldsTheCharacterAndEverythingJoiningIt) {
  struct Case {
    const char* name;
    std::string_view text;
    std::size_t length;
    int width;
  };
  const std::string_view family = "\U0001F469\u200D\U0001F469\u200D\U0001F467";
  const Case cases[] = {
      {"ascii", "ab", 1, 1},
      {"ascii with a mark", "e\u0301x", 3, 1},
      {"wide", "\u4E16\u754C", 3, 2},
      {"ZWJ sequence", family, family.size(), 2},
      {"flag pair, then a lone indicator", "\U0001F1EB\U0001F1F7\U0001F1E9", 8, 2},
      {"marks with nothing before them", "\u0301\u0302a", 4, 0},
      {"control", "\x1b\u0301", 1, 1},
      {"invalid byte", "\xFF\u0301", 1, 1},
  };
  for (const Case& c : cases) {
    const Glyph glyph = next_glyph(c.text, 0);
    EXPECT_EQ(glyph.length, c.length) << c.name;
    EXPECT_EQ(glyph.width, c.width) << c.name;
  }
  // replaced is set for a control and for a byte that forms no character, but not for a valid
  // emoji sequence.
  EXPECT_TRUE(next_glyph("\x1b", 0).replaced);
  EXPECT_TRUE(next_glyph("\xC3", 0).replaced);
  EXPECT_FALSE(next_glyph(family, 0).replaced);
}

}  // namespace
}  // namespace inkra::unicode
