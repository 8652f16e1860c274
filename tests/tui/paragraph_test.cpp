/*
 * Checks how a Paragraph renders into a Buffer through a Frame: clipping at the area's edges, line
 * and paragraph alignment, line feeds inside spans, style layering with a Block, and areas with no
 * room. draw renders into a fresh buffer (8 by 3 unless given) and returns it for inspection.
 * expect_lines compares row text, and expect_style_at and expect_style_in compare cell styles.
 */
#include "tui/paragraph.h"

#include <gtest/gtest.h>

#include "support/buffer_assertions.h"
#include "tui/frame.h"

namespace inkra::tui {
namespace {

using test::expect_lines;
using test::expect_style_at;
using test::expect_style_in;

constexpr Color FG = rgb(192, 202, 245);
constexpr Color RED = rgb(247, 118, 142);
constexpr Color BG = rgb(22, 22, 30);

// buffer_area is separate from area, so a test can aim part of the paragraph outside the buffer or
// use a smaller buffer.
Buffer draw(const Paragraph& paragraph, Rect area, Rect buffer_area = {0, 0, 8, 3}) {
  Buffer buffer(buffer_area);
  Frame frame(buffer);
  frame.render_widget(paragraph, area);
  return buffer;
}

TEST(Paragraph, CutsAtTheRightAndBottomEdges) {
  const Paragraph paragraph{.lines = {"abcdefgh", "12", "never", "shown"}};
  // The area starts at column 1 with width 5, so "abcdefgh" is cut to "abcde". Its height of 2
  // drops "never" and "shown".
  expect_lines(draw(paragraph, {1, 0, 5, 2}), {" abcde  ", " 12     ", "        "});
}

TEST(Paragraph, CentresEveryLineOrFollowsTheLinesOwnAlignment) {
  struct Case {
    const char* name;
    Paragraph paragraph;
    std::vector<std::string> rows;
  };
  Line left_line("ab");
  left_line.alignment = Alignment::Left;
  Line centred_line("ab");
  centred_line.alignment = Alignment::Center;
  // Centring splits the spare cells with the odd one on the right: "ab" in 8 leaves 6, giving 3
  // and 3, and "abc" leaves 5, giving 2 before and 3 after.
  const Case cases[] = {
      {"centred, odd room rounds left",
       {.lines = {"ab", "abc"}, .alignment = Alignment::Center},
       {"   ab   ", "  abc   ", "        "}},
      {"a line's own alignment wins",
       {.lines = {left_line}, .alignment = Alignment::Center},
       {"ab      ", "        ", "        "}},
      {"a line centred alone",
       {.lines = {centred_line, "cd"}},
       {"   ab   ", "cd      ", "        "}},
      {"centred and too wide: its beginning",
       {.lines = {"abcdefghij"}, .alignment = Alignment::Center},
       {"abcdefgh", "        ", "        "}},
      {"centred wide characters",
       {.lines = {"世界"}, .alignment = Alignment::Center},
       {"  世界  ", "        ", "        "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_lines(draw(c.paragraph, {0, 0, 8, 3}), c.rows);
  }
}

TEST(Paragraph, LineFeedInsideASpanStartsANewRow) {
  const Paragraph paragraph{
      .lines = {Line({Span("Delete \"a"), Span("\nb\"?", {.fg = RED})}), "next"},
      .style = {.fg = FG},
  };
  // The line feed sits at the start of the red span, so the row breaks mid-line and the text after
  // it keeps the span's red.
  const Buffer buffer = draw(paragraph, {0, 0, 8, 3});
  expect_lines(buffer, {"Delete \"", "b\"?     ", "next    "});
  expect_style_at(buffer, {0, 1}, {.fg = RED});
  // The following line has no span style of its own and shows the paragraph's foreground.
  expect_style_at(buffer, {0, 2}, {.fg = FG});
  // A trailing line feed gives an empty row; rows past the bottom are not drawn.
  expect_lines(draw({.lines = {"a\n", "b\nc"}}, {0, 0, 2, 3}, {0, 0, 2, 3}), {"a ", "  ", "b "});
}

TEST(Paragraph, StyleFirstThenBlockThenSpans) {
  const Paragraph paragraph{
      .lines = {Line({Span("ab", {.fg = RED})})},
      .block = Block{.borders = Borders::All, .style = {.bg = BG}, .padding = {.left = 1}},
      .style = {.fg = FG},
  };
  const Buffer buffer = draw(paragraph, {0, 0, 8, 3});
  expect_lines(buffer, {"┌──────┐", "│ ab   │", "└──────┘"});
  // The span's red foreground sits over the block's background, so both show in the cell.
  expect_style_at(buffer, {2, 1}, {.fg = RED, .bg = BG});
  // Cells past the text keep the paragraph's foreground over the block's background.
  expect_style_in(buffer, {4, 1, 3, 1}, {.fg = FG, .bg = BG});
  // The border cell takes the paragraph style patched with the block style as well.
  expect_style_at(buffer, {0, 0}, {.fg = FG, .bg = BG});
}

TEST(Paragraph, EmptyOrOffScreenAreasDrawNothing) {
  const Paragraph paragraph{
      .lines = {"abc"}, .block = Block{.borders = Borders::All}, .style = {.bg = BG}};
  // The three cases are zero width, zero height, and an area wholly outside the 8 by 3 buffer.
  for (const Rect area : {Rect{0, 0, 0, 3}, Rect{0, 0, 8, 0}, Rect{20, 20, 5, 5}}) {
    SCOPED_TRACE(::testing::PrintToString(area));
    const Buffer buffer = draw(paragraph, area);
    expect_lines(buffer, {"        ", "        ", "        "});
    // Not even the paragraph's background may be painted, so every cell keeps the empty style.
    expect_style_in(buffer, buffer.area(), {});
  }
  // A block too small for any content still draws its borders.
  expect_lines(draw(paragraph, {0, 0, 2, 2}), {"┌┐      ", "└┘      ", "        "});
}

}  // namespace
}  // namespace inkra::tui
