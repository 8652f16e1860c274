/*
 * Tests Block, a frame with optional borders, padding and a title, and Clear, by rendering them
 * through a Frame into a fresh Buffer. The tests compare the resulting rows and cell styles. inner
 * is checked for the area left inside borders and padding. Drawing is checked for which border
 * lines and corners appear, where the title sits and how it is cut, how block, border and title
 * styles stack, and that nothing lands outside the buffer however large the block's area.
 */
#include "tui/block.h"

#include <gtest/gtest.h>

#include "support/buffer_assertions.h"
#include "tui/clear.h"
#include "tui/frame.h"

namespace inkra::tui {
namespace {

using test::expect_lines;
using test::expect_style_at;
using test::expect_style_in;

constexpr Color ACCENT = rgb(122, 162, 247);
constexpr Color MUTED = rgb(86, 95, 137);
constexpr Color BG = rgb(22, 22, 30);
constexpr Color PANEL = rgb(26, 27, 38);

// Renders one widget into a buffer of its own. The buffer's area and the block's area are separate
// arguments so that clipping can be tested.
Buffer draw(const Block& block, Rect buffer_area, Rect block_area) {
  Buffer buffer(buffer_area);
  Frame frame(buffer);
  frame.render_widget(block, block_area);
  return buffer;
}

// Each border takes one cell off its side, and padding then takes more, in the order left, right,
// top, bottom. For the popup, {10,2,48,20} gives x 10+1+2=13, y 2+1+1=4, width 48-2-4=42 and
// height 20-2-1=17. In the too-small case the width would be 3-2-4 and the height 2-2-2, both
// negative, so they stop at 0 while x and y still move to 7 and 6.
TEST(Block, InnerAreaLessBordersAndPadding) {
  struct Case {
    const char* name;
    Block block;
    Rect area;
    Rect inner;
  };
  const Case cases[] = {
      {"no borders", {}, {2, 3, 10, 5}, {2, 3, 10, 5}},
      {"all borders", {.borders = Borders::All}, {2, 3, 10, 5}, {3, 4, 8, 3}},
      {"top only", {.borders = Borders::Top}, {2, 3, 10, 5}, {2, 4, 10, 4}},
      {"input field",
       {.borders = Borders::All, .padding = {.left = 1, .right = 1}},
       {0, 0, 48, 3},
       {2, 1, 44, 1}},
      {"post info popup",
       {.borders = Borders::All, .padding = {2, 2, 1, 0}},
       {10, 2, 48, 20},
       {13, 4, 42, 17}},
      {"body frame", {.padding = {2, 2, 1, 0}}, {0, 8, 80, 15}, {2, 9, 76, 14}},
      {"too small: sizes stop at 0",
       {.borders = Borders::All, .padding = {2, 2, 1, 1}},
       {4, 4, 3, 2},
       {7, 6, 0, 0}},
      {"empty area", {.borders = Borders::All}, {4, 4, 0, 0}, {4, 4, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.block.inner(c.area), c.inner);
  }
}

// Corners appear only where two drawn borders meet. Left with bottom gives └ at the bottom left,
// while a lone top border is a plain line across the full width.
TEST(Block, DrawsTheBordersThatAreAsked) {
  struct Case {
    const char* name;
    Borders borders;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"all", Borders::All, {"┌───┐", "│   │", "└───┘"}},
      {"top", Borders::Top, {"─────", "     ", "     "}},
      {"left and bottom", Borders::Left | Borders::Bottom, {"│    ", "│    ", "└────"}},
      {"top and right", Borders::Top | Borders::Right, {"────┐", "    │", "    │"}},
      {"none", Borders::None, {"     ", "     ", "     "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_lines(draw({.borders = c.borders}, {0, 0, 5, 3}, {0, 0, 5, 3}), c.rows);
  }
}

// In an 11-wide block, 9 cells lie between the corners. A left title starts right after ┌.
// Centring " Info " (6 cells) leaves 3 spare: one ─ goes before it and two after, so the odd cell
// goes right. A title longer than 9 cells is cut before ┐, keeping its beginning even when
// centred. Alignment set on the Line itself centres as well. Without side borders the title starts
// at column 0.
TEST(Block, TitleStartsRightOfTheCornerOrIsCentred) {
  struct Case {
    const char* name;
    Block block;
    const char* top;
  };
  const Case cases[] = {
      {"left", {.borders = Borders::All, .title = Line(" Email ")}, "┌ Email ──┐"},
      {"centred",
       {.borders = Borders::All, .title = Line(" Info "), .title_alignment = Alignment::Center},
       "┌─ Info ──┐"},
      {"centred by the line",
       {.borders = Borders::All,
        .title =
            [] {
              Line line(" Info ");
              line.alignment = Alignment::Center;
              return line;
            }()},
       "┌─ Info ──┐"},
      {"cut before the right corner",
       {.borders = Borders::All, .title = Line(" Much too long ")},
       "┌ Much too┐"},
      {"centred and too long: its beginning",
       {.borders = Borders::All,
        .title = Line(" Much too long "),
        .title_alignment = Alignment::Center},
       "┌ Much too┐"},
      {"no side borders", {.borders = Borders::Top, .title = Line(" Top Posts ")}, " Top Posts "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Buffer buffer = draw(c.block, {0, 0, 11, 3}, {0, 0, 11, 3});
    expect_lines(buffer, {0, 0, 11, 1}, {c.top});
  }
}

// Layers are laid in order: the block style first, then the border style on border cells, then the
// title style, then each span's own style. Each layer's fg overrides the one below, while the
// block's bg shows through everywhere. At column 2 the span's ACCENT and Bold win over the title's
// MUTED. At column 3 the unstyled span "x " shows the title style.
TEST(Block, StylesAreLaidInOrderBlockBorderTitle) {
  const Block block{
      .borders = Borders::All,
      .title = Line({Span(" T", {.fg = ACCENT, .modifiers = Modifier::Bold}), Span("x ")}),
      .title_style = {.fg = MUTED},
      .border_style = {.fg = ACCENT},
      .style = {.fg = MUTED, .bg = BG},
  };
  const Buffer buffer = draw(block, {0, 0, 8, 3}, {0, 0, 8, 3});
  expect_lines(buffer, {"┌ Tx ──┐", "│      │", "└──────┘"});
  expect_style_at(buffer, {0, 0}, {.fg = ACCENT, .bg = BG});  // border
  expect_style_at(buffer, {2, 0}, {.fg = ACCENT, .bg = BG, .modifiers = Modifier::Bold});
  expect_style_at(buffer, {3, 0}, {.fg = MUTED, .bg = BG});        // title style
  expect_style_in(buffer, {1, 1, 6, 1}, {.fg = MUTED, .bg = BG});  // block style
}

// The 65535-by-65535 area is clipped to the 4x2 buffer: the right border lands on the buffer's
// last column and the title is cut to "ti". A one-column area draws only its left edge with
// corners. A one-row area draws only its top row, with both corners and one title character.
TEST(Block, OnlyDrawsInsideTheBufferWhateverItsArea) {
  const Block block{.borders = Borders::All, .title = Line("title"), .style = {.bg = BG}};
  const Buffer huge = draw(block, {0, 0, 4, 2}, {0, 0, 65535, 65535});
  expect_lines(huge, {"┌ti┐", "└──┘"});
  const Buffer narrow = draw(block, {0, 0, 3, 3}, {1, 0, 1, 3});
  expect_lines(narrow, {" ┌ ", " │ ", " └ "});
  const Buffer flat = draw(block, {0, 0, 3, 1}, {0, 0, 3, 1});
  expect_lines(flat, {"┌t┐"});
}

// Clear turns the middle two columns into blanks with the default style. Both the border glyphs
// and the PANEL background are removed there, while the corner outside keeps PANEL.
TEST(Clear, ResetsCellsToUnstyledBlanks) {
  Buffer buffer({0, 0, 4, 2});
  Frame frame(buffer);
  frame.render_widget(Block{.borders = Borders::All, .style = {.bg = PANEL}}, frame.area());
  frame.render_widget(Clear{}, {1, 0, 2, 2});
  expect_lines(buffer, {"┌  ┐", "└  ┘"});
  expect_style_in(buffer, {1, 0, 2, 2}, {});
  expect_style_at(buffer, {0, 0}, {.bg = PANEL});
}

}  // namespace
}  // namespace inkra::tui
