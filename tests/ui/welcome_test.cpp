/*
 * Checks the welcome screen as drawn into a console buffer: the text of every row at 80 and 120
 * columns, the colours of title, prompt, menu entries and footer, and clipping in a console
 * smaller than the card. Each test builds a default state::App, sets welcome_index to choose which
 * menu entry carries the "> " marker, renders with render_ui at a given width and height, and
 * compares the result through the shared buffer assertions. Rows are compared as whole strings, so
 * a single extra or missing space fails the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/buffer_assertions.h"
#include "ui/palette.h"
#include "ui/screen_render.h"

namespace inkra::ui {
namespace {

using test::expect_lines;
using test::expect_style_at;
using test::expect_style_in;
using test::render_ui;

// Style expected for the title and for the selected entry: accent foreground on the background
// colour, in bold.
constexpr tui::Style BOLD_ACCENT{.fg = ACCENT, .bg = BG, .modifiers = tui::Modifier::Bold};

// The 12-row card centred in a 14-row console: one row above it, one below.
TEST(Welcome, CentresTheMenuCardAt80And120Columns) {
  // One console width, the highlighted entry's index, and the full 14 rows expected at that width.
  struct Case {
    std::uint16_t width;
    std::size_t index;
    std::vector<std::string> rows;
  };
  // At 120 columns each line is centred on its own length, and any odd column goes to the right.
  // For example, the prompt is 35 cells, giving 42 + 35 + 43 = 120. The unselected "  Create an
  // account" is 19 cells, giving 50 + 19 + 51. The title counts "◆" as one cell: 54 + 12 + 54.
  const std::vector<Case> cases = {
      {80,
       0,
       {
           "                                                                                ",
           "                                                                                ",
           "                                  ◆  I N K R A                                  ",
           "                                                                                ",
           "                      Welcome! What would you like to do?                       ",
           "                                                                                ",
           "                               > Login with email                               ",
           "                                Login with API key                              ",
           "                                Create an account                               ",
           "                                                                                ",
           "                                  Esc to quit                                   ",
           "                                                                                ",
           "                                                                                ",
           "                                                                                ",
       }},
      {120,
       1,
       {
           std::string(120, ' '),
           std::string(120, ' '),
           std::string(54, ' ') + "◆  I N K R A" + std::string(54, ' '),
           std::string(120, ' '),
           std::string(42, ' ') + "Welcome! What would you like to do?" + std::string(43, ' '),
           std::string(120, ' '),
           std::string(51, ' ') + "  Login with email" + std::string(51, ' '),
           std::string(50, ' ') + "> Login with API key" + std::string(50, ' '),
           std::string(50, ' ') + "  Create an account" + std::string(51, ' '),
           std::string(120, ' '),
           std::string(54, ' ') + "Esc to quit" + std::string(55, ' '),
           std::string(120, ' '),
           std::string(120, ' '),
           std::string(120, ' '),
       }},
  };
  // SCOPED_TRACE tags any failure with the width, so a mismatch shows which of the two cases
  // broke.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    state::App app;
    // Index 0 highlights the first entry at 80 columns and index 1 the second at 120, so both
    // marker positions are covered.
    app.welcome_index = c.index;
    expect_lines(render_ui(app, c.width, 14), c.rows);
  }
}

// Rectangles read as column, row, width, height and points as column, row. At 80 columns the title
// sits at columns 34–45 of row 2, because 34 + 12 + 34 = 80.
TEST(Welcome, ColoursTheSelectedEntryAndTheCaptions) {
  state::App app;
  app.welcome_index = 1;
  const tui::Buffer screen = render_ui(app, 80, 14);
  // The two rows above the title carry only the background colour, with no foreground or modifier.
  expect_style_in(screen, {0, 0, 80, 2}, {.bg = BG});
  expect_style_in(screen, {34, 2, 12, 1}, BOLD_ACCENT);
  expect_style_in(screen, {22, 4, 35, 1}, {.fg = MUTED, .bg = BG});
  // Unselected entries are dim, and the checked widths include the two-space prefix: 31 + 18 and
  // 30 + 19 both end at column 49.
  expect_style_in(screen, {31, 6, 18, 1}, {.fg = FG_DIM, .bg = BG});
  // The selected "> Login with API key" fills columns 30–49 of row 7 in bold accent. The next two
  // checks show that columns 29 and 50, just outside it, keep only the background, so the
  // highlight stops at the entry's edges.
  expect_style_in(screen, {30, 7, 20, 1}, BOLD_ACCENT);
  expect_style_at(screen, {29, 7}, {.bg = BG});
  expect_style_at(screen, {50, 7}, {.bg = BG});
  expect_style_in(screen, {30, 8, 19, 1}, {.fg = FG_DIM, .bg = BG});
  expect_style_in(screen, {34, 10, 11, 1}, {.fg = MUTED, .bg = BG});
}

// A console smaller than the card cuts it at the right and the bottom.
TEST(Welcome, CutsTheCardInATinyConsole) {
  // In a 20×8 console the 12-cell title still centres (4 + 12 + 4). The 35-cell prompt and the
  // menu rows start at column 0 and keep only their first 20 cells. The card's last blank row and
  // "Esc to quit" fall below row 8.
  state::App app;
  app.welcome_index = 1;
  expect_lines(render_ui(app, 20, 8), {
                                          "                    ",
                                          "    ◆  I N K R A    ",
                                          "                    ",
                                          "Welcome! What would ",
                                          "                    ",
                                          "   Login with email ",
                                          "> Login with API key",
                                          "  Create an account ",
                                      });
}

}  // namespace
}  // namespace inkra::ui
