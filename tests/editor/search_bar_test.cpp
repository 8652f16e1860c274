/*
 * Checks the editor's search bar on the row above the status bar: the query after "Search: ", the
 * key hints aligned right, and a cursor cell drawn by swapping the foreground and background.
 * searching() opens the bar with a given query and cursor index over two lines that both contain
 * "me". The cases cover where the hints go as the width changes, a cursor at the end, past the end
 * or on a two-byte character, and a screen too narrow for the hints.
 */
#include "editor/search_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/editor_render.h"
#include "support/buffer_assertions.h"
#include "ui/palette.h"

namespace inkra::editor {
namespace {

using fixtures::draw;
using fixtures::editor_app;

// The swapped colours mark the search cursor's cell.
constexpr tui::Style INVERSE{.fg = ui::BG, .bg = ui::FG};

// `cursor` indexes into the query; the cases below show an index past the end being drawn after
// the last character.
state::App searching(std::string query, std::size_t cursor) {
  state::App app = editor_app({"find me", "me too"}, "T", "draft");
  app.show_search = true;
  app.search_query = std::move(query);
  app.search_cursor = cursor;
  return app;
}

TEST(SearchBar, SitsAboveTheStatusBarAt80And120Columns) {
  state::App app = searching("me", 2);
  // Setting the pattern is what highlights the matches in the text; the bar only draws the query.
  ASSERT_TRUE(app.text_area.set_search_pattern("me"));
  const tui::Buffer narrow = draw(app, 80, 7).buffer;
  test::expect_lines(
      narrow,
      {
          "                                                                                ",
          "  I N K R A › T                                                         ○ draft ",
          "────────────────────────────────────────────────────────────────────────────────",
          "  find me                                                                       ",
          "  me too                                                                        ",
          " Search: me                          Enter  Next   Shift+Tab  Prev   Esc  Close ",
          "  F1  Info  F2  Save  ^F  Search  F6  Publish 4 words  Ln 1, Col 1   Esc  Back  ",
      });
  // " Search: " takes 9 cells and "me" 2 more, so cursor 2 falls on the blank at 11.
  test::expect_style_at(narrow, {11, 5}, INVERSE);
  test::expect_style_at(
      narrow, {7, 3},
      {.fg = ui::BG, .bg = tui::rgb(255, 0, 124), .modifiers = tui::Modifier::Bold});
  const tui::Buffer wide = draw(app, 120, 7).buffer;
  EXPECT_EQ(test::row_text(wide, 5),
            " Search: me                                                                  "
            "Enter  Next   Shift+Tab  Prev   Esc  Close ");
}

TEST(SearchBar, TheCursorCellShowsTheWholeCharacterOrABlank) {
  struct Case {
    std::string query;
    std::size_t cursor;
    std::string row;
    std::uint16_t cursor_x;
  };
  // "aé" with cursor 1 covers the whole é at 10, and cursor 7 on "ab" ends up like cursor 2, on
  // the blank at 11.
  const Case cases[] = {
      {"", 0, " Search:  ", 9},
      {"ab", 2, " Search: ab ", 11},
      {"a\u00E9b", 1, " Search: a\u00E9b", 10},
      {"ab", 7, " Search: ab ", 11},
  };
  for (const Case& c : cases) {
    const tui::Buffer buffer = draw(searching(c.query, c.cursor), 80, 7).buffer;
    EXPECT_TRUE(test::row_text(buffer, 5).starts_with(c.row)) << c.query;
    test::expect_style_at(buffer, {c.cursor_x, 5}, INVERSE);
  }
}

TEST(SearchBar, TooNarrowForBothPartsShowsTheQueryAlone) {
  // The query keeps the columns the hints would take, less one.
  const tui::Buffer buffer = draw(searching("a long query", 0), 60, 7).buffer;
  // The row has no hints: "a long query" is cut to "a long", and the 15 cells of text plus 45
  // blanks fill the 60 columns.
  EXPECT_EQ(test::row_text(buffer, 5), " Search: a long" + std::string(45, ' '));
}

}  // namespace
}  // namespace inkra::editor
