/*
 * Splits the main screen into an 8-row header, a body that takes the remaining rows and a 1-row
 * footer, then draws the current tab inside a padded panel.
 */
#include "ui/main_screen.h"

#include <vector>

#include "tui/block.h"
#include "tui/layout.h"
#include "ui/footer.h"
#include "ui/header.h"
#include "ui/palette.h"
#include "ui/post_list.h"
#include "ui/stats.h"
#include "ui/tags_list.h"

namespace inkra::ui {
namespace {

// Must match the eight rows draw_header lays out; fewer would cut off its rule.
constexpr std::uint16_t HEADER_ROWS = 8;

// Draws the panel every tab's body stands on and returns the area left for its content.
tui::Rect draw_body_frame(tui::Frame& frame, tui::Rect area) {
  const tui::Block body{.style = {.bg = BG_PANEL}, .padding = {.left = 2, .right = 2, .top = 1}};
  frame.render_widget(body, area);
  // inner() removes the two-column side padding and the top row, so every tab body starts
  // indented.
  return body.inner(area);
}

}  // namespace

void draw_main_screen(tui::Frame& frame, tui::Rect area, const state::App& app) {
  const std::vector<tui::Rect> parts =
      tui::Layout::vertical({tui::Length(HEADER_ROWS), tui::Min(0), tui::Length(1)}).split(area);
  draw_header(frame, parts[0], app);
  const tui::Rect content = draw_body_frame(frame, parts[1]);
  switch (app.tab) {
    case state::MainTab::Posts:
      draw_post_list(frame, content, app);
      break;
    case state::MainTab::Tags:
      draw_tags_list(frame, content, app);
      break;
    case state::MainTab::Stats:
      draw_stats(frame, content, app);
      break;
  }
  draw_footer(frame, parts[2], app);
}

}  // namespace inkra::ui
