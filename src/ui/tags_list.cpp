/*
 * Draws the Tags tab: a header with the tag count, then one row per tag from the first, stopping
 * at the area's height. Each row shows the name and slash-prefixed slug, passed through
 * `service_text` so they stay on one row. The row at `app.selected_tag` gets the select mark and a
 * highlighted background.
 */
#include "ui/tags_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tui/layout.h"
#include "tui/paragraph.h"
#include "ui/centered_message.h"
#include "ui/palette.h"
#include "ui/service_text.h"
#include "ui/symbols.h"
#include "ui/text_line.h"

namespace inkra::ui {
namespace {

// The service's texts show a line feed as U+FFFD, so that each tag keeps one row `width`
// cells wide.
tui::Line tag_row(const api::Tag& tag, bool selected, std::size_t width) {
  // Name and slug are each capped at the full row width, since the paragraph cuts the row at the
  // area's edge anyway. The two-space blank keeps unselected names aligned with selected ones.
  return tui::Line(
      {tui::Span(selected ? std::string(SELECT_MARK) : std::string("  "), {.fg = ACCENT}),
       tui::Span(service_text(tag.name, width), {.fg = FG}),
       tui::Span("  /" + service_text(tag.slug, width), {.fg = MUTED})},
      {.bg = selected ? BORDER : BG_PANEL});
}

}  // namespace

void draw_tags_list(tui::Frame& frame, tui::Rect area, const state::App& app) {
  if (app.tags.empty()) {
    draw_empty_state(frame, area, "No tags yet", "Tags are created when you add them to posts");
    return;
  }
  // Two header rows, the title and a blank, and every remaining row for the list.
  const std::vector<tui::Rect> parts =
      tui::Layout::vertical({tui::Length(2), tui::Min(1)}).split(area);
  draw_line(frame, parts[0],
            tui::Line({tui::Span("Tags", {.fg = FG, .modifiers = tui::Modifier::Bold}),
                       tui::Span("  (" + std::to_string(app.tags.size()) + ")", {.fg = MUTED})}));

  std::vector<tui::Line> rows;
  // Rows beyond the area's height are not built; a selected tag past that point is marked on no
  // visible row.
  const std::size_t count = std::min<std::size_t>(app.tags.size(), parts[1].height);
  rows.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    rows.push_back(tag_row(app.tags[i], i == app.selected_tag, parts[1].width));
  frame.render_widget(tui::Paragraph{.lines = std::move(rows)}, parts[1]);
}

}  // namespace inkra::ui
