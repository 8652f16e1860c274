/*
 * Checks the UTF-8 helpers against literal byte strings: validation, repairing bad bytes, counting
 * and indexing by character, removing the last character, encoding single code points and making
 * text safe to print.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

namespace inkra::utf8 {
namespace {

TEST(Utf8, Validity) {
  struct Case {
    std::string_view bytes;
    bool valid;
  };
  // clang-format off
  const Case cases[] = {
      {"", true},
      {"plain", true},
      {"\xC3\xA9", true},              // é
      {"\xF0\x9F\x98\x80", true},      // emoji
      {"\xC3", false},                 // truncated
      {"\xC0\xAF", false},             // overlong
      {"\xED\xA0\x80", false},         // surrogate
      {"\xF4\x90\x80\x80", false},     // above U+10FFFF
      {"\x80", false},                 // lone continuation
      {"\xEF\xBB\xBF" "bom", true},    // a BOM is a character like any other
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(is_valid(c.bytes), c.valid) << c.bytes;
}

// Each bad byte becomes one replacement sequence, including a lead byte left without its
// continuation at the very end.
TEST(Utf8, ToValidReplacesEachBadByte) {
  // clang-format off
  EXPECT_EQ(to_valid("a\xFF" "b\xC3"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
  // clang-format on
}

TEST(Utf8, CountsAndOffsetsByCharacter) {
  const std::string_view text = "a\xC3\xA9z";  // a é z
  EXPECT_EQ(char_count(text), 3u);
  EXPECT_EQ(byte_offset(text, 0), 0u);
  EXPECT_EQ(byte_offset(text, 1), 1u);
  EXPECT_EQ(byte_offset(text, 2), 3u);
  // An index past the last character gives the byte length, here 4, rather than an error.
  EXPECT_EQ(byte_offset(text, 9), text.size());
}

TEST(Utf8, PopBackRemovesWholeCharacter) {
  std::string text = "x\xF0\x9F\x98\x80";
  pop_back(text);
  EXPECT_EQ(text, "x");
  // Popping an already empty string is expected to leave it empty rather than fail.
  pop_back(text);
  pop_back(text);
  EXPECT_EQ(text, "");
}

TEST(Utf8, AppendEncodesAndRefusesSurrogates) {
  std::string out;
  append(out, U'é');
  // 0xD800 is a surrogate, so append writes the replacement sequence instead of encoding it.
  append(out, 0xD800);
  EXPECT_EQ(out, "\xC3\xA9\xEF\xBF\xBD");
}

TEST(Utf8, PrintableReplacesEveryControl) {
  // Only the control characters themselves are replaced, one replacement each; the "[2J" after the
  // escape byte stays as plain text.
  EXPECT_EQ(printable("ok \x1B[2J\x7F\xC2\x9B\t\n"),
            "ok \xEF\xBF\xBD[2J\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(printable("caf\xC3\xA9"), "caf\xC3\xA9");
}

}  // namespace
}  // namespace inkra::utf8
