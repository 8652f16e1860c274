/*
 * Checks how a TextArea draws into a tui::Buffer: tabs, wide characters and combining marks, the
 * layered styles of text, cursor line and cursor cell, search matches marked per glyph, scrolling
 * that follows the cursor, the placeholder and clipping, plus the free follow_cursor function.
 * Helpers draw into a fresh buffer and read back either its text or which cells carry a modifier,
 * so expectations read as strings of '#' and '.'.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "marked_text.h"
#include "support/buffer_assertions.h"
#include "textarea/text_area.h"
#include "textarea/viewport.h"
#include "tui/buffer.h"
#include "tui/frame.h"

namespace inkra::textarea {
namespace {

using fixtures::area_from;
using fixtures::key;
using tui::KeyKind;

// A style patch that only adds Reversed, which the tests expect on the cursor cell alone.
const tui::Style REVERSED{
    .fg = std::nullopt, .bg = std::nullopt, .modifiers = tui::Modifier::Reversed};

// Which cells of row `y` carry `modifier`, as '#' for yes and '.' for no.
std::string marks_of(const tui::Buffer& buffer, std::uint16_t y, tui::Modifier modifier) {
  std::string marks;
  for (std::uint16_t x = buffer.area().x; x < buffer.area().right(); ++x) {
    marks += has(buffer.cell({x, y})->style.modifiers, modifier) ? '#' : '.';
  }
  return marks;
}

// A fresh buffer of the given size with the area drawn over all of it, as every frame is.
tui::Buffer rendered(const TextArea& area, std::uint16_t width, std::uint16_t height) {
  // A fresh buffer leaves no cells from an earlier drawing to hide what this one skipped.
  tui::Buffer buffer(tui::Rect{0, 0, width, height});
  area.render(buffer.area(), buffer);
  return buffer;
}

std::vector<std::string> drawn(const TextArea& area, std::uint16_t width, std::uint16_t height) {
  return test::buffer_lines(rendered(area, width, height));
}

// render is reached through a const reference, yet the scroll an area reports changes after
// drawing, as the wide-character test shows.
static_assert(tui::Widget<TextArea>, "screens draw the area through a read-only reference");

// Tabs advance to the next multiple of four cells, so in "ab\t\tc" the second tab reaches cell 8
// and c falls outside six cells; a combining mark shares its letter's cell.
TEST(TextAreaRender, DrawsLinesTabsWideCharactersAndMarksFromTheLeftEdge) {
  TextArea area({"a\tb", "世x", "ab\t\tc", "e\u0301x"});
  test::expect_lines(rendered(area, 6, 5),
                     {"a   b ", "世x   ", "ab    ", "e\u0301x    ", "      "});
}

TEST(TextAreaRender, AWideCharacterCutByAnEdgeShowsAsBlank) {
  TextArea right_edge({"abc世"});
  EXPECT_EQ(drawn(right_edge, 4, 1), std::vector<std::string>{"abc "});

  // The cursor after d sits in cell 6, so a five-cell view starts at cell 2, the right half of 世,
  // which shows as blank; scroll columns count cells.
  TextArea left_edge = area_from("a世bcd|");
  EXPECT_EQ(drawn(left_edge, 5, 1), std::vector<std::string>{" bcd "});
  EXPECT_EQ(left_edge.scroll(), (Scroll{0, 2}));
}

TEST(TextAreaRender, StylesTextCursorLineAndCursorCell) {
  const tui::Style text{
      .fg = tui::rgb(1, 2, 3), .bg = tui::rgb(4, 5, 6), .modifiers = tui::Modifier::None};
  const tui::Style line{
      .fg = std::nullopt, .bg = tui::rgb(9, 9, 9), .modifiers = tui::Modifier::None};
  TextArea area = area_from("ab\ncd|", {.text_style = text, .cursor_line_style = line});
  const tui::Buffer buffer = rendered(area, 4, 3);

  // Rows without the cursor, including row 2 past the last line, take the text style; the cursor
  // row patches the line style over it, and its cursor cell adds Reversed as well.
  test::expect_style_in(buffer, {0, 0, 4, 1}, text);
  test::expect_style_in(buffer, {0, 2, 4, 1}, text);
  test::expect_style_in(buffer, {0, 1, 2, 1}, text.patch(line));
  test::expect_style_at(buffer, {2, 1}, text.patch(line).patch(REVERSED));
  EXPECT_EQ(buffer.cell({2, 1})->symbol, " ") << "at a line's end the cursor is a blank";
  EXPECT_EQ(marks_of(buffer, 0, tui::Modifier::Reversed), "....");
  EXPECT_EQ(marks_of(buffer, 1, tui::Modifier::Reversed), "..#.");
}

TEST(TextAreaRender, TheCursorCoversAWholeWideCharacter) {
  TextArea area = area_from("a|世b");
  const tui::Buffer buffer = rendered(area, 5, 1);
  EXPECT_EQ(marks_of(buffer, 0, tui::Modifier::Reversed), ".##..");
}

TEST(TextAreaRender, MarksEveryVisibleSearchMatch) {
  TextArea area =
      area_from("|abbc b\n\tb世b",
                {.search_match_style = {
                     .fg = std::nullopt, .bg = std::nullopt, .modifiers = tui::Modifier::Bold}});
  // In row 1 the tab fills cells 0 to 3, so its b's land in cells 4 and 7, around the two-cell 世.
  ASSERT_TRUE(area.set_search_pattern("b+"));
  const tui::Buffer buffer = rendered(area, 9, 2);
  EXPECT_EQ(marks_of(buffer, 0, tui::Modifier::Bold), ".##..#...");
  EXPECT_EQ(marks_of(buffer, 1, tui::Modifier::Bold), "....#..#.");
}

// A match of part of a glyph marks the whole glyph: its cells are its characters' only.
TEST(TextAreaRender, AMatchInsideAGlyphMarksTheWholeGlyph) {
  const tui::Style bold{.fg = std::nullopt, .bg = std::nullopt, .modifiers = tui::Modifier::Bold};
  // The line draws a in cell 0, the joined family in cells 1 and 2, e with its mark in 3, x in 4
  // and e in 5, so each expectation lists those cells.
  const struct {
    const char* pattern;
    const char* marks;
  } cases[] = {
      {"\u200D", ".##......"},   // a joiner inside the family
      {"e", "...#.#..."},        // the letter under its mark, and the plain one after
      {"\u0301x", "...##...."},  // the mark, and what follows its glyph
      {"z?", "........."},       // empty matches mark nothing
  };
  for (const auto& c : cases) {
    TextArea area({"a\U0001F469\u200D\U0001F469\u200D\U0001F467e\u0301xe"},
                  {.search_match_style = bold});
    ASSERT_TRUE(area.set_search_pattern(c.pattern));
    EXPECT_EQ(marks_of(rendered(area, 9, 1), 0, tui::Modifier::Bold), c.marks) << c.pattern;
  }
}

// Seven lines in a three-row view: row 5 shows at the bottom, rows 3 and 4 stay in view without
// scrolling, and row 1 moves the view to start there.
TEST(TextAreaRender, ScrollsRowsJustEnoughToKeepTheCursorInView) {
  TextArea area({"0", "1", "2", "3", "4", "5", "6"});
  for (int i = 0; i < 5; ++i) area.input(key(KeyKind::Down));
  EXPECT_EQ(drawn(area, 2, 3), (std::vector<std::string>{"3 ", "4 ", "5 "}));
  area.input(key(KeyKind::Up));
  area.input(key(KeyKind::Up));
  EXPECT_EQ(drawn(area, 2, 3), (std::vector<std::string>{"3 ", "4 ", "5 "}))
      << "a cursor still in view does not scroll";
  area.input(key(KeyKind::Up));
  area.input(key(KeyKind::Up));
  EXPECT_EQ(drawn(area, 2, 3), (std::vector<std::string>{"1 ", "2 ", "3 "}));
  EXPECT_EQ(area.scroll(), (Scroll{1, 0}));
}

// Nine é with the cursor in cell 9 scroll the four-cell view to column 6, so cells 6 to 8 and the
// blank cursor show; Home brings the scroll back to 0.
TEST(TextAreaRender, ScrollsColumnsByDisplayCellsNotBytes) {
  TextArea area = area_from("ééééééééé|");
  tui::Buffer end_view = rendered(area, 4, 1);
  EXPECT_EQ(test::buffer_lines(end_view), std::vector<std::string>{"ééé "});
  EXPECT_EQ(marks_of(end_view, 0, tui::Modifier::Reversed), "...#");
  EXPECT_EQ(area.scroll(), (Scroll{0, 6}));

  area.input(key(KeyKind::Home));
  tui::Buffer start_view = rendered(area, 4, 1);
  EXPECT_EQ(test::buffer_lines(start_view), std::vector<std::string>{"éééé"});
  EXPECT_EQ(marks_of(start_view, 0, tui::Modifier::Reversed), "#...");
}

TEST(TextAreaRender, ShowsThePlaceholderOnlyWhileTheTextIsEmpty) {
  const tui::Style grey{
      .fg = tui::rgb(7, 7, 7), .bg = std::nullopt, .modifiers = tui::Modifier::None};
  TextArea area({}, {.placeholder = "Write", .placeholder_style = grey});
  const tui::Buffer buffer = rendered(area, 6, 1);
  EXPECT_EQ(test::buffer_lines(buffer), std::vector<std::string>{"Write "});
  EXPECT_EQ(buffer.cell({1, 0})->style.fg, tui::rgb(7, 7, 7));
  EXPECT_EQ(marks_of(buffer, 0, tui::Modifier::Reversed), "#.....");

  area.input(fixtures::typed(U'x'));
  EXPECT_EQ(drawn(area, 6, 1), std::vector<std::string>{"x     "});
}

// Drawing starts at the area's corner and is cut by both the area and the buffer, so only abc fits
// from x 2; an empty area or one outside the buffer changes nothing.
TEST(TextAreaRender, DrawsOnlyInsideTheGivenAreaAndTheBuffer) {
  TextArea area({"abcdef"});
  tui::Buffer buffer(tui::Rect{0, 0, 5, 2});
  area.render(tui::Rect{2, 1, 10, 10}, buffer);
  EXPECT_EQ(test::buffer_lines(buffer), (std::vector<std::string>{"     ", "  abc"}));
  area.render(tui::Rect{0, 0, 0, 0}, buffer);
  area.render(tui::Rect{9, 9, 3, 3}, buffer);
  EXPECT_EQ(test::buffer_lines(buffer), (std::vector<std::string>{"     ", "  abc"}));
}

// follow_cursor takes the view's height 5 and then its width 10; a cell is row, column and width,
// so row 7 gives top 3 (7 - 5 + 1), and a two-wide cell at 9 ends at 11, giving left 1.
TEST(FollowCursor, MovesTheScrollJustEnough) {
  struct Case {
    Scroll scroll;
    CursorCell cursor;
    Scroll expected;
  };
  const std::vector<Case> cases = {
      {{0, 0}, {2, 3, 1}, {0, 0}},     // inside
      {{5, 0}, {2, 0, 1}, {2, 0}},     // above: the view starts at its row
      {{0, 0}, {7, 0, 1}, {3, 0}},     // below: the view ends at its row
      {{0, 0}, {0, 10, 1}, {0, 1}},    // right of the view
      {{0, 0}, {0, 9, 2}, {0, 1}},     // a wide cell on the right edge
      {{0, 8}, {0, 3, 1}, {0, 3}},     // left of the view
      {{0, 0}, {0, 20, 12}, {0, 20}},  // wider than the view: its left edge shows
  };
  for (const Case& c : cases) {
    EXPECT_EQ(follow_cursor(c.scroll, c.cursor, 5, 10), c.expected)
        << "cursor " << c.cursor.row << "," << c.cursor.column;
  }
}

}  // namespace
}  // namespace inkra::textarea
