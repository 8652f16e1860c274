#include "textarea/match_cache.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "marked_text.h"
#include "textarea/edit_buffer.h"
#include "textarea/text_area.h"
#include "tui/buffer.h"

namespace inkra::textarea {
namespace {

using fixtures::alt;
using fixtures::ctrl;
using fixtures::key;
using fixtures::typed;
using tui::KeyKind;

// A line of kilobytes, still long after a few splits, whose matches of "ab+" an edit anywhere can
// join, split or end.
std::string long_line() {
  std::string line;
  for (int i = 0; i < 2400; ++i) line += i % 3 == 0 ? "abb a" : "b ab ";
  return line;
}

// Random edits, undos and moves across long and short lines: after each few keys the
// kept matches of every line are the ones a fresh search finds, so no kept line outlives a
// change to it or a move of the lines below an edit.
TEST(MatchCache, AfterRandomEditsKeepsTheMatchesAFreshSearchFinds) {
  const std::array<tui::KeyEvent, 17> keys = {typed(U'a'),
                                              typed(U'b'),
                                              typed(U' '),
                                              key(KeyKind::Enter),
                                              key(KeyKind::Backspace),
                                              key(KeyKind::Delete),
                                              ctrl(U'w'),
                                              ctrl(U'y'),
                                              ctrl(U'u'),
                                              ctrl(U'r'),
                                              key(KeyKind::Up),
                                              key(KeyKind::Down),
                                              key(KeyKind::End),
                                              key(KeyKind::Home),
                                              alt(U'b'),
                                              alt(U'f'),
                                              alt(U'd')};
  SearchPattern pattern;
  ASSERT_TRUE(pattern.set("ab+"));
  const std::string line = long_line();
  EditBuffer buffer({line, line.substr(0, 9000), line, "ab", line, "abab"});
  MatchCache cache;
  std::mt19937 random(11);
  for (int step = 0; step < 300; ++step) {
    // Up to three keys between two questions, so the changes they report are merged.
    for (std::size_t keys_now = 1 + random() % 3; keys_now > 0; --keys_now) {
      buffer.input(keys[random() % keys.size()], 10);
    }
    if (const std::optional<ChangedRows> changed = buffer.take_changes()) cache.edited(*changed);
    for (std::size_t row = 0; row < buffer.lines().size(); ++row) {
      const std::string& text = buffer.lines()[row];
      ASSERT_EQ(cache.matches(pattern, row, text), pattern.matches(text))
          << "step " << step << ", row " << row;
    }
  }
}

// Which cells of row `y` carry the match style (bold here), as '#' for yes.
std::string bold_marks(const TextArea& area, std::uint16_t width, std::uint16_t y) {
  tui::Buffer buffer(tui::Rect{0, 0, width, static_cast<std::uint16_t>(y + 1)});
  area.render(buffer.area(), buffer);
  std::string marks;
  for (std::uint16_t x = 0; x < width; ++x) {
    marks += has(buffer.cell({x, y})->style.modifiers, tui::Modifier::Bold) ? '#' : '.';
  }
  return marks;
}

// The drawn marks follow the text from key to key, a new pattern replaces the kept
// matches of the old one, and a match begun left of the view is marked where it shows.
TEST(MatchCache, TheDrawnMatchesOfALongLineFollowEachKeyAndEachPattern) {
  TextArea area({std::string(5000, 'x') + "ab b"},
                {.search_match_style = {
                     .fg = std::nullopt, .bg = std::nullopt, .modifiers = tui::Modifier::Bold}});
  ASSERT_TRUE(area.set_search_pattern("ab+"));
  area.input(key(KeyKind::End));
  EXPECT_EQ(bold_marks(area, 8, 0), "...##...");
  area.input(key(KeyKind::Left));
  area.input(key(KeyKind::Backspace));  // "ab b" becomes "abb"
  EXPECT_EQ(bold_marks(area, 8, 0), "...###..");
  ASSERT_TRUE(area.set_search_pattern("x+"));  // one match from the line's start
  EXPECT_EQ(bold_marks(area, 8, 0), "###.....");
}

// Next and previous in a long line go by its kept matches, which follow its edits.
TEST(MatchCache, NextAndPreviousInALongLineFollowItsEdits) {
  TextArea area({std::string(5000, 'x') + "ab ab"});
  ASSERT_TRUE(area.set_search_pattern("ab"));
  ASSERT_TRUE(area.search_forward());
  EXPECT_EQ(area.cursor(), (Cursor{0, 5000}));
  ASSERT_TRUE(area.search_forward());
  EXPECT_EQ(area.cursor(), (Cursor{0, 5003}));
  area.input(key(KeyKind::Delete));  // "ab ab" becomes "ab b": one match is left
  ASSERT_TRUE(area.search_back());
  EXPECT_EQ(area.cursor(), (Cursor{0, 5000}));
  ASSERT_TRUE(area.search_forward());  // wraps to the only match there is
  EXPECT_EQ(area.cursor(), (Cursor{0, 5000}));
}

}  // namespace
}  // namespace inkra::textarea
