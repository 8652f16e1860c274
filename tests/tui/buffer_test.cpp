/*
 * Tests Buffer, the grid of cells that widgets draw into, and display_width, which counts terminal
 * columns. set_string and set_line return the column where writing stopped. They cut text at a
 * maximum width and at the right edge, and ignore positions outside the area. Wide characters and
 * emoji sequences take one cell plus a continuation cell and are drawn whole or not at all.
 * Control characters and invalid UTF-8 become U+FFFD, zero-width characters join the cell before
 * them, and styles are laid over what a cell already holds.
 */
#include "tui/buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/buffer_assertions.h"
#include "tui/display_width.h"

namespace inkra::tui {
namespace {

using test::expect_lines;
using test::expect_style_at;

constexpr Color RED = rgb(247, 118, 142);
constexpr Color GREY = rgb(41, 46, 66);

// The first write starts at column 1 and stops after 3 columns at its max width, returning 4. The
// second starts at column 3 of a 6-wide buffer and stops at the edge, returning 6.
TEST(Buffer, TextIsCutAtTheMaxWidthAndAtTheRightEdge) {
  Buffer buffer({0, 0, 6, 2});
  EXPECT_EQ(buffer.set_string({1, 0}, "abcdef", {}, 3), 4);
  EXPECT_EQ(buffer.set_string({3, 1}, "abcdef", {}, 100), 6);
  expect_lines(buffer, {" abc  ", "   abc"});
}

// The area starts at {2,2} and positions are absolute: {0,2} lies left of it, and {5,2} is just
// past its last column, 4. set_style clips the larger rect to the area, and cell returns nullptr
// outside it.
TEST(Buffer, WritesOutsideTheAreaAreIgnored) {
  Buffer buffer({2, 2, 3, 1});
  buffer.set_string({0, 2}, "xx", {}, 10);  // left of the area
  buffer.set_string({2, 3}, "xx", {}, 10);  // below it
  buffer.set_string({5, 2}, "xx", {}, 10);  // right of it
  buffer.set_style({0, 0, 100, 100}, {.bg = RED});
  expect_lines(buffer, {"   "});
  expect_style_at(buffer, {4, 2}, {.bg = RED});
  EXPECT_EQ(buffer.cell({5, 2}), nullptr);
}

// A zero-size area has no cells, so every write does nothing. set_string then returns its start
// column, 3.
TEST(Buffer, EmptyBufferAcceptsEveryWrite) {
  Buffer buffer({3, 3, 0, 0});
  EXPECT_EQ(buffer.set_string({3, 3}, "abc", {}, 5), 3);
  buffer.set_style({0, 0, 10, 10}, {.fg = RED});
  buffer.reset({0, 0, 10, 10});
  EXPECT_TRUE(buffer.cells().empty());
}

// 世 and 界 take two columns each, so the three characters fill exactly 5. The continuation cells at
// 1 and 3 carry the style of the character they belong to.
TEST(Buffer, WideCharacterTakesTwoCells) {
  Buffer buffer({0, 0, 5, 1});
  EXPECT_EQ(buffer.set_string({0, 0}, "世界x", {.fg = RED}, 5), 5);
  expect_lines(buffer, {"世界x"});
  EXPECT_TRUE(buffer.cell({1, 0})->is_continuation());
  EXPECT_TRUE(buffer.cell({3, 0})->is_continuation());
  expect_style_at(buffer, {1, 0}, {.fg = RED});
}

// A two-column character is dropped when only one column is left, whether max_width or the buffer
// edge sets the limit. Writing stops there, and nothing after it is drawn, not even a combining
// mark that followed it. For "ab世" with max width 3, a and b take columns 0 and 1, 世 needs 2
// columns but 1 remains, so the return is 2 and columns 2 to 5 keep their dots.
TEST(Buffer, WideCharacterThatDoesNotFitWholeIsNotDrawn) {
  struct Case {
    const char* name;
    const char* text;
    std::uint16_t buffer_width;
    std::uint16_t max_width;
    std::uint16_t end;
    const char* row;
  };
  const Case cases[] = {
      {"one column left of the width", "ab世", 6, 3, 2, "ab...."},
      {"one column left at the right edge", "abc世", 4, 10, 3, "abc."},
      {"nothing after the cut character", "a世b", 6, 2, 1, "a....."},
      {"nor the mark that belonged to it", "a世\u0301b", 6, 2, 1, "a....."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer buffer({0, 0, c.buffer_width, 1});
    buffer.set_string({0, 0}, std::string(c.buffer_width, '.'), {}, c.buffer_width);
    EXPECT_EQ(buffer.set_string({0, 0}, c.text, {}, c.max_width), c.end);
    expect_lines(buffer, {c.row});
  }
}

// The row starts as ".世..." with 世 on columns 1 and 2. Writing over either half blanks the other.
// The loop then checks that each column is a continuation exactly when the cell before it shows a
// two-column symbol. Writing "界" at column 2, for example, blanks column 1 and takes columns 2 and
// 3.
TEST(Buffer, OverwritingHalfAWideCharacterBlanksTheOtherHalf) {
  struct Case {
    const char* name;
    std::uint16_t x;
    const char* text;
    const char* row;
  };
  const Case cases[] = {
      {"its first half", 1, "a", ".a ..."},
      {"its second half", 2, "b", ". b..."},
      {"with a wide character over its second half", 2, "界", ". 界.."},
      {"with a wide character over its first half", 0, "界", "界 ..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer buffer({0, 0, 6, 1});
    buffer.set_string({0, 0}, ".世...", {}, 6);
    buffer.set_string({c.x, 0}, c.text, {}, 6);
    expect_lines(buffer, {c.row});
    for (std::uint16_t x = 1; x < 6; ++x) {
      const bool continuation = buffer.cell({x, 0})->is_continuation();
      const bool after_wide =
          display_width(buffer.cell({static_cast<std::uint16_t>(x - 1), 0})->symbol) == 2;
      EXPECT_EQ(continuation, after_wide) << "column " << x;
    }
  }
}

// "世界世" fills columns 0 to 5. Resetting columns 1 to 4 cuts the first and last character, so their
// outer halves at 0 and 5 become blanks as well. The blank at 0 keeps its RED style, while column
// 1, inside the reset, returns to the default.
TEST(Buffer, ResettingAnAreaLeavesNoHalfWideCharacter) {
  Buffer buffer({0, 0, 6, 1});
  buffer.set_string({0, 0}, "世界世", {.fg = RED}, 6);
  buffer.reset({1, 0, 4, 1});  // cuts the first and the last character in half
  expect_lines(buffer, {"      "});
  expect_style_at(buffer, {0, 0}, {.fg = RED});
  expect_style_at(buffer, {1, 0}, {});
}

// Each control byte, C1 control and bad UTF-8 byte shows as U+FFFD. A truncated or overlong
// sequence gives one per byte. The loop over the cells then checks that no cell holds an ESC byte.
TEST(Buffer, ControlCharactersAndInvalidBytesBecomeReplacementCharacters) {
  struct Case {
    const char* name;
    std::string text;
    const char* row;
  };
  const Case cases[] = {
      {"escape sequence", "a\x1b[2Jb", "a\uFFFD[2Jb"},
      {"bell, tab, line feed, carriage return", "\a\t\n\r", "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"NUL", std::string("x\0y", 3), "x\uFFFDy"},
      {"DEL", "x\x7Fy", "x\uFFFDy"},
      {"C1 CSI (U+009B)", "x\u009B2Jy", "x\uFFFD2Jy"},
      {"lone continuation byte", "x\x80y", "x\uFFFDy"},
      {"truncated sequence", "x\xE4\xB8", "x\uFFFD\uFFFD"},
      {"overlong form of ESC", "x\xC0\x9B", "x\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer buffer({0, 0, 8, 1});
    buffer.set_string({0, 0}, c.text, {}, 8);
    std::string row = c.row;
    // Pads the expected row with blanks to 8 columns, counting each U+FFFD as one column.
    row.resize(row.size() + 8 - display_width(row), ' ');
    expect_lines(buffer, {row});
    for (const Cell& cell : buffer.cells()) {
      for (char ch : cell.symbol) EXPECT_NE(ch, '\x1b');
    }
  }
}

TEST(Buffer, ZeroWidthCharactersJoinThePreviousCell) {
  Buffer buffer({0, 0, 4, 1});
  // e + combining acute, a zero-width joiner after x, then a mark opening its own span.
  Line line({Span("e\u0301x\u200D"), Span("\u0302y")});
  // Six code points fill only three cells, because the acute, the joiner and the circumflex take
  // no width.
  EXPECT_EQ(buffer.set_line({0, 0}, line, 4), 3);
  EXPECT_EQ(buffer.cell({0, 0})->symbol, "e\u0301");
  // The joiner and the next span's leading mark both stay with x, so a zero-width character joins
  // the previous cell across a span boundary.
  EXPECT_EQ(buffer.cell({1, 0})->symbol, "x\u200D\u0302");
  EXPECT_EQ(buffer.cell({2, 0})->symbol, "y");
  // A joiner that nothing follows in the row is dropped: terminals would join the next
  // character they print, wherever, onto its cell.
  for (const Line& ending : {Line("\U0001F468\u200D"), Line({Span("a\u200D"), Span("\u200D")})}) {
    Buffer row({0, 0, 4, 1});
    row.set_line({0, 0}, ending, 4);
    EXPECT_FALSE(row.cell({0, 0})->symbol.ends_with("\u200D")) << row.cell({0, 0})->symbol;
  }
}

// However many code points a sequence holds, it fills one cell plus a continuation. With "a"
// before it and "b" after, the return is 4 and "b" sits at column 3.
TEST(Buffer, EmojiSequenceTakesOneCellAndItsContinuation) {
  struct Case {
    const char* name;
    std::string_view sequence;
  };
  const Case cases[] = {
      {"ZWJ family", "\U0001F469\u200D\U0001F469\u200D\U0001F467"},
      {"skin tone", "\U0001F44D\U0001F3FD"},
      {"flag", "\U0001F1EB\U0001F1F7"},
      {"keycap", "1\uFE0F\u20E3"},
      {"VS16", "\u2764\uFE0F"},
      {"couple with two skin tones",
       "\U0001F469\U0001F3FB\u200D\u2764\uFE0F\u200D\U0001F48B\u200D\U0001F468\U0001F3FC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer buffer({0, 0, 5, 1});
    EXPECT_EQ(buffer.set_string({0, 0}, "a" + std::string(c.sequence) + "b", {}, 5), 4);
    EXPECT_EQ(buffer.cell({1, 0})->symbol, c.sequence);
    EXPECT_TRUE(buffer.cell({2, 0})->is_continuation());
    EXPECT_EQ(buffer.cell({3, 0})->symbol, "b");
    // Like any wide character, a sequence that does not fit whole is not drawn.
    Buffer narrow({0, 0, 2, 1});
    EXPECT_EQ(narrow.set_string({0, 0}, "a" + std::string(c.sequence), {}, 2), 1);
    expect_lines(narrow, {"a "});
  }
}

// A mark at column 0 has no base, so it is dropped and the cell stays blank. A thousand marks
// after "a" are cut so that the symbol fits MAX_SYMBOL_BYTES, keeping "a" and its first mark.
TEST(Buffer, MarksWithNothingBeforeThemOrPastTheCellLimitAreDropped) {
  Buffer buffer({0, 0, 2, 1});
  std::string marks = "a";
  for (int i = 0; i < 1000; ++i) marks += "\u0301";
  buffer.set_string({0, 0}, "\u0301", {}, 2);
  EXPECT_EQ(buffer.cell({0, 0})->symbol, " ");
  buffer.set_string({0, 0}, marks, {}, 2);
  EXPECT_LE(buffer.cell({0, 0})->symbol.size(), MAX_SYMBOL_BYTES);
  EXPECT_EQ(buffer.cell({0, 0})->symbol.substr(0, 3), "a\u0301");
}

// The buffer is first painted GREY, and the line's Bold then lies over every cell it writes. Each
// span adds its own style: "a" replaces fg with RED, and "b" adds Italic to Bold. Column 2 lies
// past the text and keeps only the paint.
TEST(Buffer, StylesAreLaidOverWhatLiesBelow) {
  Buffer buffer({0, 0, 4, 1});
  buffer.set_style(buffer.area(), {.fg = GREY, .bg = GREY});
  const Line line({Span("a", {.fg = RED}), Span("b", {.modifiers = Modifier::Italic})},
                  {.modifiers = Modifier::Bold});
  buffer.set_line({0, 0}, line, 4);
  expect_style_at(buffer, {0, 0}, {.fg = RED, .bg = GREY, .modifiers = Modifier::Bold});
  expect_style_at(buffer, {1, 0},
                  {.fg = GREY, .bg = GREY, .modifiers = Modifier::Bold | Modifier::Italic});
  expect_style_at(buffer, {2, 0}, {.fg = GREY, .bg = GREY});
}

// Ambiguous-width symbols count one column, wide East Asian characters two, and combining marks
// and the zero-width space none. ESC and each invalid byte count one, matching the U+FFFD each is
// drawn as. Span and Line widths agree with display_width.
TEST(DisplayWidth, CountsCellsByEastAsianWidth) {
  struct Case {
    const char* text;
    std::size_t width;
  };
  const Case cases[] = {
      {"", 0},     {"abc", 3},      {"●○›", 3},  // ambiguous counts one
      {"世界", 4}, {"e\u0301", 1},  {"\u200B", 0},
      {"\x1b", 1}, {"\xFF\xFE", 2},  // shown as one U+FFFD each
  };
  for (const Case& c : cases) {
    EXPECT_EQ(display_width(c.text), c.width) << c.text;
    EXPECT_EQ(Span(c.text).width(), c.width);
  }
  EXPECT_EQ(Line({Span("ab"), Span("世")}).width(), 4u);
  // Counting stops at the limit, but never inside a glyph.
  EXPECT_EQ(display_width("abcdef", 3), 3u);
  // 世 brings the count to 2, still below the limit of 3, so 界 is counted whole and the result
  // passes the limit at 4.
  EXPECT_EQ(display_width("世界", 3), 4u);
  // The same holds across spans: "ab" and 世 reach 4, and counting stops before 界.
  EXPECT_EQ(Line({Span("ab"), Span("世界"), Span("cd")}).width(3), 4u);
}

}  // namespace
}  // namespace inkra::tui
