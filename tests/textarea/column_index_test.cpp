#include "textarea/column_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "base/unicode.h"
#include "base/utf8.h"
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

// Every glyph start of a line, walked from its start: what the index must agree with.
std::vector<LinePlace> walked(std::string_view line) {
  std::vector<LinePlace> places{LinePlace{}};
  while (places.back().byte < line.size()) {
    places.push_back(step_over(line, places.back(), TAB_WIDTH));
  }
  return places;
}

// The start of the glyph holding character `column`, among a line's walked places.
LinePlace glyph_start(const std::vector<LinePlace>& places, std::size_t column) {
  return *std::prev(std::partition_point(places.begin(), places.end(),
                                         [&](const LinePlace& p) { return p.column <= column; }));
}

// The same as glyph_start over the walked places, walking only as far as the glyph:
// what a check at every step of a long run can afford.
LinePlace walked_glyph_start(std::string_view line, std::size_t column) {
  LinePlace place{};
  while (place.byte < line.size()) {
    const LinePlace next = step_over(line, place, TAB_WIDTH);
    if (next.column > column) break;
    place = next;
  }
  return place;
}

// What at_cells must give, from a walk of the places in order.
LinePlace walked_to_cells(const std::vector<LinePlace>& places, std::size_t cells) {
  std::size_t i = 0;
  while (places[i].cells < cells && i + 1 < places.size() && places[i + 1].cells <= cells) ++i;
  return places[i];
}

// A line of tens of kilobytes mixing what moves columns unevenly: tabs, wide
// characters, combining marks, marks after a tab, two-byte letters, emoji sequences.
std::string uneven_line() {
  std::string line;
  for (int i = 0; i < 3000; ++i) {
    line += i % 7 == 0    ? "\t世e\u0301é"
            : i % 11 == 0 ? "\t\u0301\U0001F469\u200D\U0001F469\u200D\U0001F467\U0001F1E9\U0001F1EA"
                          : "ab cd\t";
  }
  return line;
}

// The walk the index makes over a line goes glyph by glyph as the screen does, whatever
// stands on either side of a glyph.
TEST(StepOver, GoesOverTheGlyphsTheScreenDraws) {
  const std::string_view pieces[] = {"\U0001F44D\U0001F3FD",
                                     "\U0001F1E9\U0001F1EA",
                                     "\U0001F1E9",
                                     "1\uFE0F\u20E3",
                                     "\u2764\uFE0F",
                                     "\U0001F469\u200D\U0001F469\u200D\U0001F467",
                                     "\U0001F468\u200D",
                                     "\u00AD",
                                     "\u2028",
                                     "\u1100\u1161\u11A8",
                                     "e\u0301",
                                     "\u4E16",
                                     "\u0301",
                                     "\u00E9",
                                     "\x01",
                                     "\u0085",
                                     "a",
                                     " ",
                                     "\u200D",
                                     "\U0001F3FD",
                                     "\uFE0F"};
  std::string line;
  for (const std::string_view first : pieces) {
    for (const std::string_view second : pieces) line.append(first).append(second);
  }
  struct Step {
    std::size_t byte;
    std::size_t characters;
    std::size_t cells;
    bool operator==(const Step&) const = default;
  };
  std::vector<Step> drawn;
  for (std::size_t pos = 0; pos < line.size();) {
    const unicode::Glyph glyph = unicode::next_glyph(line, pos);
    drawn.push_back({pos, utf8::char_count(line.substr(pos, glyph.length)),
                     static_cast<std::size_t>(glyph.width)});
    pos += glyph.length;
  }
  std::vector<Step> walked_steps;
  for (LinePlace at; at.byte < line.size();) {
    const LinePlace next = step_over(line, at, TAB_WIDTH);
    walked_steps.push_back({at.byte, next.column - at.column, next.cells - at.cells});
    at = next;
  }
  EXPECT_TRUE(walked_steps == drawn);
}

TEST(ColumnIndex, FindsTheSamePlacesAsAWalkFromTheLineStart) {
  const std::string line = uneven_line();
  const std::vector<LinePlace> places = walked(line);
  ColumnIndex index(TAB_WIDTH);
  // Far, then near, then back: answers must not depend on what was asked before.
  const std::size_t end = places.back().column;
  // Inside a family far into the line, and on the mark after a tab before it.
  const std::size_t family = utf8::char_count(line.substr(0, line.rfind("\U0001F469\u200D")));
  for (const std::size_t column : {end, std::size_t{0}, std::size_t{5000}, std::size_t{4999},
                                   std::size_t{17}, family, family - 3, end - 1}) {
    // A character inside a glyph has its own byte and column but its glyph's cells.
    const LinePlace expected{utf8::byte_offset(line, column), column,
                             glyph_start(places, column).cells};
    EXPECT_EQ(index.at_column(0, line, column), expected) << "column " << column;
  }
  EXPECT_EQ(index.at_column(0, line, end + 10), places.back());
  for (std::size_t i = 0; i + 1 < places.size(); i += 97) {
    const LinePlace& place = places[i];
    EXPECT_EQ(index.at_cells(0, line, place.cells).cells, place.cells) << "cell " << place.cells;
  }
}

// Glyphs of no width (marks after a tab) start on the same cell as the glyph after
// them: with a checkpoint right after each, the index must still give the first.
TEST(ColumnIndex, AtCellsGivesWhatAWalkGivesAlsoRightAfterMarks) {
  std::string line;
  while (line.size() < 6000) line += std::string(253, 'x') + "\t\u0301";
  const std::vector<LinePlace> places = walked(line);
  ColumnIndex index(TAB_WIDTH);
  for (std::size_t cells = 0; cells <= places.back().cells + 2; ++cells) {
    ASSERT_EQ(index.at_cells(0, line, cells), walked_to_cells(places, cells)) << "cell " << cells;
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
  const std::size_t end = walked(line).back().column;
  ASSERT_EQ(index.at_column(0, line, end), walked(line).back());
  ASSERT_EQ(index.at_column(1, next, end), walked(next).back());

  // A change in the middle of the first line: its far places move, the next line's don't.
  const std::size_t middle = index.at_column(0, line, 9000).byte;
  line.insert(middle, "世世\t");
  index.edited(0, middle, false);
  EXPECT_EQ(index.at_column(0, line, end + 3), walked(line).back());
  EXPECT_EQ(index.at_column(1, next, end), walked(next).back());

  // A skin tone typed right where a checkpoint stands, after a hand: the hand's glyph
  // now reaches past it.
  std::string hands(5000, 'x');
  hands.replace(252, 4, "\U0001F44D");
  ASSERT_EQ(index.at_column(2, hands, 5000), walked(hands).back());
  hands.insert(256, "\U0001F3FD");
  index.edited(2, 256, false);
  const std::vector<LinePlace> toned = walked(hands);
  for (std::size_t column = 250; column < 260; ++column) {
    EXPECT_EQ(index.at_column(2, hands, column).cells, glyph_start(toned, column).cells)
        << "column " << column;
  }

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
    for (std::size_t column = fast.first_column(); column < whole.past_column(); ++column) {
      EXPECT_EQ(fast.start_of(column, left + 11), whole.start_of(column, left + 11))
          << "left " << left << ", column " << column;
      EXPECT_EQ(fast.end_of(column, left + 11), whole.end_of(column, left + 11))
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
  const std::array<tui::KeyEvent, 26> keys = {typed(U'a'),
                                              typed(U'世'),
                                              typed(U'\t'),
                                              typed(U'\u0301'),
                                              typed(U'\u200D'),
                                              typed(U'\U0001F469'),
                                              typed(U'\U0001F3FD'),
                                              typed(U'\U0001F1E9'),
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
    const std::size_t cursor_cells = walked_glyph_start(cursor_line, area.cursor().column).cells;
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
