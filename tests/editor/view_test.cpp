/*
 * Checks the editor screen as drawn. editor_app builds an app state from text lines, a title and
 * an optional status, and draw renders it at a given width and height. The resulting buffer is
 * then compared row by row and by the style of single cells. In these layouts row 0 is blank, and
 * row 1 holds the brand, title and status badge. Row 2 is a rule, the bottom row has the key
 * hints, word count and cursor position, and the rows between show the text. header_title, which
 * shortens titles, is also called directly.
 */
#include "editor/view.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/editor_header.h"
#include "editor/editor_render.h"
#include "support/buffer_assertions.h"
#include "ui/palette.h"

namespace inkra::editor {
namespace {

using fixtures::draw;
using fixtures::editor_app;
using test::expect_lines;
using test::expect_style_at;

// Style of a cell with the given foreground over the screen background ui::BG, as the header cells
// checked below expect.
constexpr tui::Style on_bg(tui::Color fg, tui::Modifier modifiers = tui::Modifier::None) {
  return {.fg = fg, .bg = ui::BG, .modifiers = modifiers};
}

TEST(EditorView, PostAt80Columns) {
  const state::App app = editor_app({"# Heading", "", "Some words here."}, "Field notes", "draft");
  const tui::Buffer buffer = draw(app, 80, 8).buffer;
  // At 80 columns the footer has no F12 Help pair and no gap before the counts; "5 words" matches
  // counting the heading's "#" as one.
  expect_lines(
      buffer,
      {
          "                                                                                ",
          "  I N K R A › Field notes                                               ○ draft ",
          "────────────────────────────────────────────────────────────────────────────────",
          "  # Heading                                                                     ",
          "                                                                                ",
          "  Some words here.                                                              ",
          "                                                                                ",
          "  F1  Info  F2  Save  ^F  Search  F6  Publish 5 words  Ln 1, Col 1   Esc  Back  ",
      });
  // Column 2 is the brand's first letter, 11 the space before the separator, 14 the title's first
  // letter and 72 the badge's circle, since "○ draft " takes the last 8 of 80 columns.
  expect_style_at(buffer, {2, 1}, on_bg(ui::ACCENT, tui::Modifier::Bold));
  expect_style_at(buffer, {11, 1}, on_bg(ui::MUTED));
  expect_style_at(buffer, {14, 1}, on_bg(ui::FG, tui::Modifier::Bold));
  expect_style_at(buffer, {72, 1}, on_bg(ui::MUTED));
  expect_style_at(buffer, {0, 0}, {.bg = ui::BG});
  expect_style_at(buffer, {5, 2}, on_bg(ui::BORDER));
  // The text on the panel colour with its margins, the cursor reversed.
  expect_style_at(buffer, {0, 3}, {.bg = ui::BG_PANEL});
  // Column 3 is plain text after the "#"; column 2 carries the cursor, as Ln 1, Col 1 lands just
  // after the two-column margin.
  expect_style_at(buffer, {3, 3}, {.fg = ui::FG_DIM, .bg = ui::BG_PANEL});
  expect_style_at(buffer, {2, 3},
                  {.fg = ui::FG_DIM, .bg = ui::BG_PANEL, .modifiers = tui::Modifier::Reversed});
  // Row 6 is the last of the four text rows between the rule and the footer; the panel colour
  // reaches its final column.
  expect_style_at(buffer, {79, 6}, {.bg = ui::BG_PANEL});
}

TEST(EditorView, PostAt120Columns) {
  const state::App app =
      editor_app({"# Heading", "", "Some words here."}, "Field notes", "published");
  const tui::Buffer buffer = draw(app, 120, 8).buffer;
  expect_lines(buffer, {
                           // clang-format off
                           "                                                                                                                        ",
                           "  I N K R A › Field notes                                                                                   ● published ",
                           "────────────────────────────────────────────────────────────────────────────────────────────────────────────────────────",
                           "  # Heading                                                                                                             ",
                           "                                                                                                                        ",
                           "  Some words here.                                                                                                      ",
                           "                                                                                                                        ",
                           "  F1  Info  F2  Save  ^F  Search  F6  Unpublish  F12  Help                            5 words  Ln 1, Col 1   Esc  Back  ",
                           // clang-format on
                       });
  // A published post gets the filled circle in green at column 108, 12 columns from the end; its
  // footer offers Unpublish and, with room, F12 Help.
  expect_style_at(buffer, {108, 1}, on_bg(ui::GREEN));
}

TEST(EditorView, BadgeFollowsTheExactStatus) {
  struct Case {
    std::optional<std::string> status;
    std::string row;
    tui::Color colour;
  };
  // The status is matched exactly: no status shows "new", and "Published" with a capital falls to
  // the muted draft badge.
  const Case cases[] = {
      {std::nullopt, "  I N K R A › T                   ○ new ", ui::MUTED},
      {"published", "  I N K R A › T             ● published ", ui::GREEN},
      {"Published", "  I N K R A › T                 ○ draft ", ui::MUTED},
  };
  for (const Case& c : cases) {
    const tui::Buffer buffer = draw(editor_app({""}, "T", c.status), 40, 5).buffer;
    EXPECT_EQ(test::row_text(buffer, 1), c.row);
    // Column 39, the blank after the badge word, still carries the badge colour.
    expect_style_at(buffer, {39, 1}, on_bg(c.colour));
  }
}

TEST(EditorView, AnEmptyTitleShowsNewPostInItalicsAndTheHint) {
  const tui::Buffer buffer = draw(editor_app({""}, "", std::nullopt), 60, 5).buffer;
  EXPECT_EQ(test::row_text(buffer, 1),
            "  I N K R A › New Post  (F1 to set title & tags)      ○ new ");
  // Column 14 starts the italic "New Post" placeholder; column 24 is the hint's opening
  // parenthesis, muted but upright.
  expect_style_at(buffer, {14, 1}, on_bg(ui::MUTED, tui::Modifier::Italic));
  expect_style_at(buffer, {24, 1}, on_bg(ui::MUTED));
}

TEST(EditorView, TitlesAreCutByBytesBetweenCharacters) {
  const std::string forty(40, 't');
  struct Case {
    std::string title;
    std::size_t max;
    std::string shown;
  };
  // A title of up to max bytes stays whole; past that at most max minus one bytes stay, backing
  // off to a character start, plus an ellipsis: 38 t and the 2-byte é would need bytes 38 and 39,
  // so only 38 t remain. A max of 3 leaves 60 bytes whole, while 4 cuts "abcde" to "abc…".
  const Case cases[] = {
      {forty, 40, forty},
      {forty + "u", 40, std::string(39, 't') + "\u2026"},
      {std::string(38, 't') + "\u00E9zz", 40, std::string(38, 't') + "\u2026"},
      {std::string(37, 't') + "\u20ACzz", 40, std::string(37, 't') + "\u2026"},
      {std::string(60, 't'), 3, std::string(60, 't')},
      {"abcde", 4, "abc\u2026"},
      {"", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(header_title(c.title, c.max), c.shown) << c.title;
}

TEST(EditorView, ANarrowConsoleNeverCutsTheTitleAndLosesTheBadge) {
  const tui::Buffer buffer =
      draw(editor_app({""}, "A rather long title for a narrow console", "draft"), 43, 5).buffer;
  // At 43 columns the row simply ends mid-title, with no ellipsis and no badge.
  EXPECT_EQ(test::row_text(buffer, 1), "  I N K R A › A rather long title for a nar");
}

TEST(EditorView, TheTextScrollsToKeepTheCursorInView) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 30; ++i) lines.push_back("line " + std::to_string(i));
  state::App app = editor_app(lines, "T", "draft");
  for (int i = 0; i < 10; ++i) app.text_area.input({.code = tui::KeyCode::of(tui::KeyKind::Down)});
  const tui::Buffer buffer = draw(app, 30, 8).buffer;
  expect_lines(buffer, tui::Rect{0, 3, 30, 4},
               {"  line 8                      ", "  line 9                      ",
                "  line 10                     ", "  line 11                     "});
  // A text part too narrow for its margins stays an empty panel.
  const tui::Buffer narrow = draw(app, 4, 8).buffer;
  EXPECT_EQ(test::row_text(narrow, 3), "    ");
}

}  // namespace
}  // namespace inkra::editor
