/*
 * Draws a short centred stack of an icon, a message and an optional sub line, with
 * draw_empty_state fixing the icon for empty lists.
 */
#include "ui/centered_message.h"

#include <string>
#include <vector>

#include "tui/paragraph.h"
#include "ui/palette.h"
#include "ui/symbols.h"

namespace inkra::ui {

void draw_centered_message(tui::Frame& frame, tui::Rect area, std::string_view icon,
                           std::string_view text, std::optional<std::string_view> sub) {
  std::vector<tui::Line> lines{tui::Line(), tui::Line(tui::Span(std::string(icon), {.fg = MUTED})),
                               tui::Line(), tui::Line(tui::Span(std::string(text), {.fg = FG}))};
  // The sub line adds a fifth row, so count is 4 or 5.
  if (sub) lines.emplace_back(tui::Span(std::string(*sub), {.fg = MUTED}));
  const auto count = static_cast<std::uint16_t>(lines.size());
  // Example: a 20-row area with 5 lines becomes a 5-row area starting 7 rows down; a shorter area
  // keeps its own top and height.
  if (area.height >= count) {
    area = {area.x, static_cast<std::uint16_t>(area.y + (area.height - count) / 2), area.width,
            count};
  }
  frame.render_widget(
      tui::Paragraph{.lines = std::move(lines), .alignment = tui::Alignment::Center}, area);
}

void draw_empty_state(tui::Frame& frame, tui::Rect area, std::string_view text,
                      std::string_view sub) {
  draw_centered_message(frame, area, EMPTY_ICON, text, sub);
}

}  // namespace inkra::ui
