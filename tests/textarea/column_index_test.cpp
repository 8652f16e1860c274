#include "textarea/column_index.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "marked_text.h"
#include "support/buffer_assertions.h"
#include "textarea/line_layout.h"
#include "textarea/text_area.h"
#include "tui/buffer.h"

namespace inkra::textarea {
namespace {

using fixtures::alt;
using fixtures::ctrl;
using fixtures::key;
using fixtures::typed;
using tui::KeyKind;

constexpr std::size_t TAB_WIDTH = 4;

// Every place of a line, walked from its start: what the index must agree with.
std::vector<LinePlace> walked(std::string_view line) {
  std::vector<LinePlace> places{LinePlace{}};
  while (places.back().byte < line.size()) {
    places.push_back(step_over(line, places.back(), TAB_WIDTH));
  }
  return places;
}

// A line of tens of kilobytes mixing what moves columns unevenly: tabs, wide
// characters, combining marks, two-byte letters.
std::string uneven_line() {
  std::string line;
  for (int i = 0; i < 3000; ++i) line += i % 7 == 0 ? "\t世e\u0301é" : "ab cd\t";
  return line;
}

TEST(ColumnIndex, FindsTheSamePlacesAsAWalkFromTheLineStart) {
  const std::string line = uneven_line();
  const std::vector<LinePlace> places = walked(line);
  ColumnIndex index(TAB_WIDTH);
  // Far, then near, then back: answers must not depend on what was asked before.
  for (const std::size_t column : {places.size() - 1, std::size_t{0}, std::size_t{5000},
                                   std::size_t{4999}, std::size_t{17}, places.size() + 10}) {
    const LinePlace expected = places[std::min(column, places.size() - 1)];
    EXPECT_EQ(index.at_column(0, line, column), expected) << "column " << column;
  }
  for (std::size_t i = 0; i + 1 < places.size(); i += 97) {
    const LinePlace& place = places[i];
    EXPECT_EQ(index.at_cells(0, line, place.cells).cells, place.cells) << "cell " << place.cells;
  }
}

TEST(ColumnIndex, AtCellsGivesTheCharacterStartingAtOrCrossingTheColumn) {
  std::string line(5000, 'x');
  line += "世\tyz";
  ColumnIndex index(TAB_WIDTH);
  struct Case {
    std::size_t cells;
    LinePlace place;
  };
  const Case cases[] = {
      {5000, {5000, 5000, 5000}},                              // the wide character starts there
      {5001, {5000, 5000, 5000}},                              // and crosses the next column
      {5002, {5003, 5001, 5002}},                              // the tab starts there
      {5003, {5003, 5001, 5002}},                              // and covers the next one
      {5004, {5004, 5002, 5004}}, {9999, {5006, 5004, 5006}},  // past the end: the line's end
  };
  for (const Case& c : cases) EXPECT_EQ(index.at_cells(0, line, c.cells), c.place) << c.cells;
}

TEST(ColumnIndex, AnEditDropsOnlyWhatItMayHaveChanged) {
  std::string line = uneven_line();
  std::string next = uneven_line();
  ColumnIndex index(TAB_WIDTH);
  const std::size_t end = walked(line).size() - 1;
  ASSERT_EQ(index.at_column(0, line, end), walked(line).back());
  ASSERT_EQ(index.at_column(1, next, end), walked(next).back());

  // A change in the middle of the first line: its far places move, the next line's don't.
  const std::size_t middle = index.at_column(0, line, 9000).byte;
  line.insert(middle, "世世\t");
  index.edited(0, middle, false);
  EXPECT_EQ(index.at_column(0, line, end + 3), walked(line).back());
  EXPECT_EQ(index.at_column(1, next, end), walked(next).back());

  // A change that moves lines: what was the next line is now another one.
  std::swap(line, next);
  index.edited(0, 0, true);
  EXPECT_EQ(index.at_column(0, line, end), walked(line).back());
  EXPECT_EQ(index.at_column(1, next, end + 3), walked(next).back());
}

TEST(LineLayout, FromTheIndexedPlaceIsTheRowLaidOutFromTheLineStart) {
  const std::string line = uneven_line();
  ColumnIndex index(TAB_WIDTH);
  const std::size_t last_cell = walked(line).back().cells;
  for (const std::size_t left :
       {std::size_t{0}, std::size_t{3}, std::size_t{5001}, std::size_t{5002}, std::size_t{12345},
        last_cell - 5, last_cell + 3}) {
    const LineLayout whole = layout_line(line, {}, left, 11, TAB_WIDTH);
    const LineLayout fast = layout_line(line, index.at_cells(0, line, left), left, 11, TAB_WIDTH);
    EXPECT_EQ(fast.cells, whole.cells) << "left " << left;
    for (std::size_t column = fast.first_column; column < whole.starts.size(); ++column) {
      EXPECT_EQ(fast.start_of(column, left + 11), whole.start_of(column, left + 11))
          << "left " << left << ", column " << column;
    }
  }
}

// A tab, a wide character and a mark at the left edge of a view scrolled deep into a
// long line draw as they do near its start.
TEST(LineLayout, TheViewDeepInALongLineCutsTabsWideCharactersAndMarksAtItsEdge) {
  struct Case {
    const char* tail;
    std::uint16_t width;
    const char* row;
  };
  const Case cases[] = {
      {"世\tyz", 5, "  yz "},         // the view starts inside the tab
      {"世\tyz", 6, "   yz "},        // the wide character is cut: a blank
      {"世\tyz", 7, "世  yz "},       // both whole
      {"ab\u0301c", 3, "b\u0301c "},  // the mark stays with its letter
      {"ab\u0301c", 2, "c "},         // the letter is out, and its mark with it
  };
  for (const Case& c : cases) {
    TextArea area({std::string(6000, 'x') + c.tail});
    area.input({tui::KeyCode::of(tui::KeyKind::End)});
    tui::Buffer buffer(tui::Rect{0, 0, c.width, 1});
    area.render(buffer.area(), buffer);
    test::expect_lines(buffer, {c.row});
  }
}

// Random edits and moves in long lines: after each key every row drawn is the row laid
// out afresh from its line's start, so no checkpoint outlives a change it concerns.
TEST(ColumnIndex, DrawingAfterRandomEditsMatchesALayoutFromTheLineStart) {
  // Word moves often, so that edits land deep inside the long lines, not only at
  // their ends.
  const std::array<tui::KeyEvent, 22> keys = {typed(U'a'),
                                              typed(U'世'),
                                              typed(U'\t'),
                                              typed(U'\u0301'),
                                              key(KeyKind::Enter),
                                              key(KeyKind::Backspace),
                                              key(KeyKind::Delete),
                                              ctrl(U'k'),
                                              ctrl(U'y'),
                                              ctrl(U'u'),
                                              ctrl(U'r'),
                                              key(KeyKind::Left),
                                              key(KeyKind::Up),
                                              key(KeyKind::Down),
                                              key(KeyKind::End),
                                              key(KeyKind::Home),
                                              alt(U'b'),
                                              alt(U'b'),
                                              alt(U'b'),
                                              alt(U'f'),
                                              alt(U'f'),
                                              alt(U'f')};
  const std::string line = uneven_line();
  TextArea area({line, line.substr(0, 9000), line});
  std::mt19937 random(7);
  constexpr std::uint16_t WIDTH = 23;
  constexpr std::uint16_t HEIGHT = 3;
  for (int step = 0; step < 3000; ++step) {
    area.input(keys[random() % keys.size()]);
    tui::Buffer buffer(tui::Rect{0, 0, WIDTH, HEIGHT});
    area.render(buffer.area(), buffer);
    std::vector<std::string> expected;
    for (std::size_t row = area.scroll().top_row; row < area.scroll().top_row + HEIGHT; ++row) {
      expected.push_back(
          row < area.lines().size()
              ? layout_line(area.lines()[row], {}, area.scroll().left_column, WIDTH, TAB_WIDTH)
                    .cells
              : std::string(WIDTH, ' '));
    }
    ASSERT_EQ(test::buffer_lines(buffer), expected) << "step " << step;
    const std::string& cursor_line = area.lines()[area.cursor().row];
    const std::vector<LinePlace> places = walked(cursor_line);
    const std::size_t cursor_cells = places[area.cursor().column].cells;
    ASSERT_EQ(buffer
                  .cell({static_cast<std::uint16_t>(cursor_cells - area.scroll().left_column),
                         static_cast<std::uint16_t>(area.cursor().row - area.scroll().top_row)})
                  ->style.modifiers,
              tui::Modifier::Reversed)
        << "step " << step;
  }
}

}  // namespace
}  // namespace inkra::textarea
