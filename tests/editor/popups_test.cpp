/*
 * Checks the editor's two popups, Post Info and the keyboard shortcut help, by drawing an App
 * through the fixture and comparing whole rows, single cell colours and the console cursor.
 * with_post_info() builds the same post every time and varies only the focused field, so focused
 * and unfocused fields can be compared. The screen sizes bring out the layout rules: the popup's
 * width against the screen, how field text is clipped, where the cursor lands, and how the footer
 * drops "F12 Help" at 80 columns.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/utf8.h"
#include "editor/editor_render.h"
#include "support/buffer_assertions.h"
#include "ui/palette.h"

namespace inkra::editor {
namespace {

using fixtures::draw;
using fixtures::editor_app;

// `field` picks the focused field in order; the tests show 0 focusing the title row, 1 the slug
// and 2 the excerpt.
state::App with_post_info(std::size_t field) {
  state::App app = editor_app({"text"}, "My title", "draft");
  app.post_slug = "my-title";
  app.post_tags = "a, b";
  app.show_post_info = true;
  app.post_field = field;
  return app;
}

// At 80 columns the excerpt is focused and empty, so it shows blanks with the cursor in it; at 120
// the title is focused, and the unfocused empty excerpt shows a dash instead.
TEST(PostInfo, At80And120Columns) {
  const fixtures::Drawn narrow = draw(with_post_info(2), 80, 24);
  test::expect_lines(
      narrow.buffer,
      {
          "                                                                                ",
          "  I N K R A › My title                                                  ○ draft ",
          "────────────────┌───────────────── Post Info ──────────────────┐────────────────",
          "  text          │                                              │                ",
          "                │  TITLE                                       │                ",
          "                │  ┌────────────────────────────────────────┐  │                ",
          "                │  │My title                                │  │                ",
          "                │  └────────────────────────────────────────┘  │                ",
          "                │  SLUG                                        │                ",
          "                │  ┌────────────────────────────────────────┐  │                ",
          "                │  │my-title                                │  │                ",
          "                │  └────────────────────────────────────────┘  │                ",
          "                │  EXCERPT                                     │                ",
          "                │  ┌────────────────────────────────────────┐  │                ",
          "                │  │                                        │  │                ",
          "                │  └────────────────────────────────────────┘  │                ",
          "                │  TAGS                                        │                ",
          "                │  ┌────────────────────────────────────────┐  │                ",
          "                │  │a, b                                    │  │                ",
          "                │  └────────────────────────────────────────┘  │                ",
          "                │    Tab  Next   Enter  Done   Esc  Cancel     │                ",
          "                └──────────────────────────────────────────────┘                ",
          "                                                                                ",
          "  F1  Info  F2  Save  ^F  Search  F6  Publish 1 words  Ln 1, Col 1   Esc  Back  ",
      });
  // The popup's left edge is 16, and its border, two spaces and the field's own border put the
  // text at 16 + 4 = 20; the empty excerpt puts the cursor on that first cell.
  EXPECT_EQ(narrow.cursor, (tui::Position{20, 14}));
  // The focused excerpt's box corner is drawn in the accent colour.
  test::expect_fg_at(narrow.buffer, {19, 13}, ui::ACCENT);
  // The unfocused title's box keeps the plain border colour.
  test::expect_fg_at(narrow.buffer, {19, 5}, ui::BORDER);
  // Field text sits on the panel background.
  test::expect_style_at(narrow.buffer, {20, 6}, {.fg = ui::FG, .bg = ui::BG_PANEL});
  // The TITLE label is muted on the base background, not the panel background.
  test::expect_style_at(narrow.buffer, {19, 4}, {.fg = ui::MUTED, .bg = ui::BG});
  const fixtures::Drawn wide = draw(with_post_info(0), 120, 24);
  test::expect_lines(wide.buffer,
                     {
                         // clang-format off
                         "                                                                                                                        ",
                         "  I N K R A › My title                                                                                          ○ draft ",
                         "─────────────────────────┌──────────────────────────── Post Info ─────────────────────────────┐─────────────────────────",
                         "  text                   │                                                                    │                         ",
                         "                         │  TITLE                                                             │                         ",
                         "                         │  ┌──────────────────────────────────────────────────────────────┐  │                         ",
                         "                         │  │My title                                                      │  │                         ",
                         "                         │  └──────────────────────────────────────────────────────────────┘  │                         ",
                         "                         │  SLUG                                                              │                         ",
                         "                         │  ┌──────────────────────────────────────────────────────────────┐  │                         ",
                         "                         │  │my-title                                                      │  │                         ",
                         "                         │  └──────────────────────────────────────────────────────────────┘  │                         ",
                         "                         │  EXCERPT                                                           │                         ",
                         "                         │  ┌──────────────────────────────────────────────────────────────┐  │                         ",
                         "                         │  │—                                                             │  │                         ",
                         "                         │  └──────────────────────────────────────────────────────────────┘  │                         ",
                         "                         │  TAGS                                                              │                         ",
                         "                         │  ┌──────────────────────────────────────────────────────────────┐  │                         ",
                         "                         │  │a, b                                                          │  │                         ",
                         "                         │  └──────────────────────────────────────────────────────────────┘  │                         ",
                         "                         │               Tab  Next   Enter  Done   Esc  Cancel                │                         ",
                         "                         └────────────────────────────────────────────────────────────────────┘                         ",
                         "                                                                                                                        ",
                         "  F1  Info  F2  Save  ^F  Search  F6  Publish  F12  Help                              1 words  Ln 1, Col 1   Esc  Back  ",
                         // clang-format on
                     });
  // In the wide popup the inner text starts at 25 + 4 = 29, where the empty excerpt's dash is
  // muted.
  test::expect_style_at(wide.buffer, {29, 14}, {.fg = ui::MUTED, .bg = ui::BG_PANEL});
  // Title focused: 29 plus the 8 characters of "My title" puts the cursor at 37, right after the
  // text.
  EXPECT_EQ(wide.cursor, (tui::Position{37, 6}));
}

// Each case is the popup's top corners on row 2: the width is 3/5 of the screen, capped at 70, and
// centred. At 80 columns that is 48 wide, from 16 to 63; at 100 it is 60, from 20 to 79; at 120
// the 72 is capped to 70, giving (120 - 70) / 2 = 25 to 94.
TEST(PostInfo, WidthIsThreeFifthsUpTo70) {
  struct Case {
    std::uint16_t columns;
    std::uint16_t left;
    std::uint16_t right;
  };
  for (const Case c : {Case{80, 16, 63}, Case{100, 20, 79}, Case{120, 25, 94}}) {
    const tui::Buffer buffer = draw(with_post_info(0), c.columns, 24).buffer;
    EXPECT_EQ(buffer.cell({c.left, 2})->symbol, "\u250C") << c.columns;
    EXPECT_EQ(buffer.cell({c.right, 2})->symbol, "\u2510") << c.columns;
  }
}

TEST(PostInfo, FocusedFieldsShowTheirTextAndTheCursorWhenItFits) {
  state::App app = with_post_info(1);
  // At 80 columns a field's inner row holds 40 cells.
  app.post_slug = std::string(41, 's');
  // The 41-character slug is clipped to its first 40 cells, and since no cell is left after the
  // text, no cursor is asked for.
  const fixtures::Drawn full = draw(app, 80, 24);
  EXPECT_EQ(full.cursor, std::nullopt);
  // The rectangle is the popup's whole 48-cell row, so both borders are checked along with the
  // clipped text.
  test::expect_lines(full.buffer, tui::Rect{16, 10, 48, 1},
                     {"\u2502  \u2502" + std::string(40, 's') + "\u2502  \u2502"});
  app.post_slug = std::string(40, 's');
  // Exactly 40 characters fill the row, so there is still no place for the cursor.
  EXPECT_EQ(draw(app, 80, 24).cursor, std::nullopt);
  app.post_slug = std::string(39, 's');
  // With 39 characters the cursor fits at 20 + 39 = 59.
  EXPECT_EQ(draw(app, 80, 24).cursor, (tui::Position{59, 10}));
  app.post_slug.clear();
  const fixtures::Drawn empty = draw(app, 80, 24);
  // An empty field puts the cursor on its first cell, which shows a blank.
  EXPECT_EQ(empty.cursor, (tui::Position{20, 10}));
  EXPECT_EQ(empty.buffer.cell({20, 10})->symbol, " ");
}

// Texts from the service with line feeds stay on their one row, a feed shown as U+FFFD,
// and the field's console cursor stands right after what the field shows.
TEST(PostInfo, TextsWithLineFeedsStayOnTheirRow) {
  state::App app = with_post_info(0);
  app.post_title = "Line\nseparator";
  app.post_excerpt = "An\nexcerpt";
  app.post_tags = "a\nb, c";
  const fixtures::Drawn drawn = draw(app, 80, 24);
  // The header shows the title's line feed as U+FFFD too, and the padding keeps the status at the
  // row's right end.
  EXPECT_EQ(test::row_text(drawn.buffer, 1),
            "  I N K R A \u203A Line\uFFFDseparator" + std::string(44, ' ') + "\u25CB draft ");
  const struct {
    std::uint16_t row;
    const char* shown;
  } fields[] = {{6, "Line\uFFFDseparator"}, {14, "An\uFFFDexcerpt"}, {18, "a\uFFFDb, c"}};
  for (const auto& field : fields) {
    // Each field's 20 cells from x = 20 hold the text, padded with blanks to the character count;
    // U+FFFD takes a single cell here.
    test::expect_lines(drawn.buffer, tui::Rect{20, field.row, 20, 1},
                       {field.shown + std::string(20 - utf8::char_count(field.shown), ' ')});
  }
  // Title focused: "Line", U+FFFD and "separator" make 14 characters, so the cursor stands at 20 +
  // 14 = 34.
  EXPECT_EQ(drawn.cursor, (tui::Position{34, 6}));
}

TEST(Help, ListsTheShortcuts) {
  state::App app = editor_app({"text"}, "T", "draft");
  app.show_help = true;
  const tui::Buffer buffer = draw(app, 80, 24).buffer;
  // The help popup covers part of the header and the rule under it, and at 80 columns the footer
  // again leaves out "F12 Help".
  test::expect_lines(
      buffer,
      {
          "                                                                                ",
          "  I N K R A › ┌─────────────── Keyboard Shortcuts ───────────────┐      ○ draft ",
          "──────────────│                                                  │──────────────",
          "  text        │  ── Editing ──────────────────                   │              ",
          "              │  Ctrl+U      Undo                                │              ",
          "              │  Ctrl+R      Redo                                │              ",
          "              │  Ctrl+K      Delete to end of line               │              ",
          "              │  Ctrl+Y      Paste deleted text                  │              ",
          "              │  Ctrl+A      Go to start of line                 │              ",
          "              │  Ctrl+E      Go to end of line                   │              ",
          "              │  Alt+F       Move forward one word               │              ",
          "              │  Alt+B       Move back one word                  │              ",
          "              │                                                  │              ",
          "              │  ── Actions ─────────────────                    │              ",
          "              │  F1          Edit title, slug, tags              │              ",
          "              │  F2          Save                                │              ",
          "              │  Ctrl+F      Search in text                      │              ",
          "              │  F5          Refresh from server                 │              ",
          "              │  F6          Publish / Unpublish                 │              ",
          "              │  Esc         Back to post list                   │              ",
          "              │  F12         This help                           │              ",
          "              │                                                  │              ",
          "              └──────────────────────────────────────────────────┘              ",
          "  F1  Info  F2  Save  ^F  Search  F6  Publish 1 words  Ln 1, Col 1   Esc  Back  ",
      });
  // The section heading rule is muted.
  test::expect_fg_at(buffer, {17, 3}, ui::MUTED);
  // Key names are drawn in the accent colour.
  test::expect_fg_at(buffer, {17, 4}, ui::ACCENT);
  // "Undo" starts 12 cells after "Ctrl+U", at 29, in the dimmed foreground.
  test::expect_fg_at(buffer, {29, 4}, ui::FG_DIM);
}

}  // namespace
}  // namespace inkra::editor
