/*
 * Tests draw_ui's top-level drawing through render_ui. Without a plugged view, the editor screen
 * is only the panel background. A plugged editor view gets the whole screen area, and a confirm
 * dialog is drawn over it. A stress case renders every screen, tab and popup with extreme state on
 * console sizes down to 0x0.
 */
#include "ui/draw_ui.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/buffer_assertions.h"
#include "support/record_builders.h"
#include "tui/paragraph.h"
#include "ui/palette.h"
#include "ui/popup_rect.h"
#include "ui/screen_render.h"

namespace inkra::ui {
namespace {

using test::expect_lines;
using test::expect_style_in;
using test::render_ui;

// Where the last plugged view was asked to draw.
std::optional<tui::Rect> drawn_area;

// A stand-in for a plugged view: fills its area with '#' and notes the area.
void fill_with_marks(tui::Frame& frame, tui::Rect area, const state::App&) {
  drawn_area = area;
  // One line per row, each as wide as the area, so the marks cover the area exactly.
  std::vector<tui::Line> rows(area.height, tui::Line(std::string(area.width, '#')));
  frame.render_widget(tui::Paragraph{.lines = std::move(rows)}, area);
}

TEST(DrawUi, LeavesTheEditorScreenBlankUntilAViewIsPlugged) {
  state::App app;
  app.screen = state::Screen::Editor;
  const tui::Buffer screen = render_ui(app, 20, 4);
  expect_lines(screen, std::vector<std::string>(4, std::string(20, ' ')));
  // Every cell keeps the panel background and no text.
  expect_style_in(screen, {0, 0, 20, 4}, {.bg = BG_PANEL});
}

// The dialog lies over the fully drawn editor; the editor shows around it.
TEST(DrawUi, DrawsThePluggedEditorWithTheConfirmDialogOverIt) {
  state::App app;
  app.screen = state::Screen::Editor;
  app.confirm = state::ConfirmAction{state::ConfirmAction::Kind::Publish, 1, "Hi"};
  // Reset, so an area recorded by another test cannot make this one pass.
  drawn_area.reset();
  const tui::Buffer screen = render_ui(app, 40, 7, {.editor = fill_with_marks});
  EXPECT_EQ(drawn_area, (tui::Rect{0, 0, 40, 7}));
  // The dialog is half the 40 columns wide and 5 rows high, and its question is cut at 18 inner
  // columns.
  expect_lines(screen, {
                           "########################################",
                           "##########┌ Confirm ─────────┐##########",
                           "##########│Publish \"Hi\"? (y/n│##########",
                           "##########│                  │##########",
                           "##########│                  │##########",
                           "##########└──────────────────┘##########",
                           "########################################",
                       });
}

// Every screen, form, tab and dialog with out-of-range selections, control characters
// and huge texts, on consoles down to nothing: drawing stays inside the screen and no
// control character reaches a cell.
TEST(DrawUi, DrawsAnyRecordOnAnyConsoleSize) {
  // 70000 characters is more than a 16-bit width can count. ESC, BEL and two wide characters
  // follow the run.
  const std::string huge = std::string(70000, 'w') + "\x1b[31m\x07日本";
  std::vector<state::App> apps;
  for (state::Screen screen :
       {state::Screen::Welcome, state::Screen::Login, state::Screen::Main, state::Screen::Editor}) {
    for (int variant = 0; variant < 3; ++variant) {
      state::App app = test::main_screen_app();
      app.screen = screen;
      // variant 0 to 2 gives the login mode and the tab each of the three values cast here.
      app.login_mode = static_cast<state::LoginMode>(variant);
      app.tab = static_cast<state::MainTab>(variant);
      app.needs_2fa = variant == 0;
      // Each index here points past the one or few items the lists hold.
      app.welcome_index = 7;
      app.selected_blog = 9;
      app.selected_post = 9;
      app.selected_tag = 9;
      app.email = app.password = app.api_key = app.server = app.name = huge;
      app.error = huge;
      app.blogs.push_back(test_support::make_blog(huge));
      app.posts.push_back(test_support::make_post(
          {.title = huge, .status = "published", .created_at = test::CREATED_ON}));
      app.tags.push_back({1, huge, huge});
      app.page = 4'000'000'000;
      app.last_page = 4'000'000'001;
      app.update_available = huge;
      app.new_blog_name = huge;
      app.confirm = state::ConfirmAction{state::ConfirmAction::Kind::Unpublish, 1, huge};
      // The variants pair the two popups differently: variant 0 shows both, variant 1 only the
      // new-blog form, and variant 2 only the selector.
      app.show_blog_selector = variant != 1;
      app.show_new_blog = variant != 2;
      apps.push_back(std::move(app));
    }
  }
  const std::vector<std::pair<std::uint16_t, std::uint16_t>> sizes = {{0, 0},  {1, 1},  {2, 3},
                                                                      {10, 5}, {29, 9}, {200, 60}};
  for (const auto& [width, height] : sizes) {
    for (const state::App& app : apps) {
      const tui::Buffer screen = render_ui(app, width, height);
      // The buffer must keep exactly the console's area, even at 0x0.
      ASSERT_EQ(screen.area(), (tui::Rect{0, 0, width, height}));
      for (const tui::Cell& cell : screen.cells()) {
        // No cell may hold the ESC or BEL that appear in the texts.
        ASSERT_EQ(cell.symbol.find_first_of("\x1b\x07"), std::string::npos);
      }
    }
  }
}

}  // namespace
}  // namespace inkra::ui
