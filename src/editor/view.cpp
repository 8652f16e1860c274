/*
 * Lays out the editor screen as vertical rows and draws each part in turn. The popups are drawn
 * last so they cover the screen beneath them. The search row is added to the constraints only
 * while show_search is set, so the status bar is always the last part.
 */
#include "editor/view.h"

#include <string>
#include <vector>

#include "editor/editor_header.h"
#include "editor/help_popup.h"
#include "editor/post_info_popup.h"
#include "editor/search_bar.h"
#include "editor/status_bar.h"
#include "tui/block.h"
#include "tui/layout.h"
#include "tui/paragraph.h"
#include "ui/palette.h"
#include "ui/symbols.h"

namespace inkra::editor {
namespace {

// Blank columns kept on each side of the text.
constexpr std::uint16_t TEXT_MARGIN = 2;

void draw_rule(tui::Frame& frame, tui::Rect area) {
  std::string rule;
  // One RULE symbol is appended for each column of the area.
  for (std::uint16_t i = 0; i < area.width; ++i) rule += ui::RULE;
  frame.render_widget(
      tui::Paragraph{.lines = {tui::Line(tui::Span(rule, {.fg = ui::BORDER, .bg = ui::BG}))},
                     .style = {.bg = ui::BG}},
      area);
}

void draw_text(tui::Frame& frame, tui::Rect area, const state::App& app) {
  frame.render_widget(tui::Block{.style = {.bg = ui::BG_PANEL}}, area);
  // The text area needs both margins plus one column. A narrower or zero-height area shows only
  // the panel background.
  if (area.width < 2 * TEXT_MARGIN + 1 || area.height < 1) return;
  frame.render_widget(app.text_area,
                      {static_cast<std::uint16_t>(area.x + TEXT_MARGIN), area.y,
                       static_cast<std::uint16_t>(area.width - 2 * TEXT_MARGIN), area.height});
}

}  // namespace

void draw_editor(tui::Frame& frame, tui::Rect area, const state::App& app) {
  std::vector<tui::Constraint> rows = {tui::Length(2), tui::Length(1), tui::Min(1)};
  if (app.show_search) rows.push_back(tui::Length(1));
  rows.push_back(tui::Length(1));
  // parts[0] is the 2-row header, [1] the rule, [2] the text and [3] the search bar while it is
  // shown. back() is always the status bar.
  const std::vector<tui::Rect> parts = tui::Layout::vertical(std::move(rows)).split(area);
  draw_editor_header(frame, parts[0], app);
  draw_rule(frame, parts[1]);
  draw_text(frame, parts[2], app);
  if (app.show_search) draw_search_bar(frame, parts[3], app);
  draw_editor_status_bar(frame, parts.back(), app);
  // The popups get the whole area, not the text part, so they centre on the frame. Help is drawn
  // last and covers Post Info when both are open.
  if (app.show_post_info) draw_post_info(frame, area, app);
  if (app.show_help) draw_help(frame, area, app);
}

}  // namespace inkra::editor
