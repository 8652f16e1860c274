/*
 * Draws one bordered number card: the label, the bold value and an optional muted sub-line, one
 * row each inside the border and padding.
 */
#include "ui/stats_card.h"

#include <string>
#include <vector>

#include "tui/block.h"
#include "tui/layout.h"
#include "ui/palette.h"
#include "ui/text_line.h"

namespace inkra::ui {

void draw_stat_card(tui::Frame& frame, std::string_view label, std::string_view value,
                    std::optional<std::string_view> sub, tui::Rect area) {
  // One column of padding on each side plus the border leaves an inner width of the area's width
  // minus 4, which is what the Stats cards rely on when cutting titles.
  const tui::Block card{.borders = tui::Borders::All,
                        .border_style = {.fg = BORDER},
                        .style = {.bg = BG},
                        .padding = {.left = 1, .right = 1}};
  frame.render_widget(card, area);
  const tui::Rect inner = card.inner(area);
  // Without `sub`, the split yields only two rows, label and value, so `rows[2]` is read only when
  // `sub` is set.
  const std::vector<tui::Rect> rows =
      sub ? tui::Layout::vertical({tui::Length(1), tui::Length(1), tui::Length(1)}).split(inner)
          : tui::Layout::vertical({tui::Length(1), tui::Min(1)}).split(inner);
  draw_line(frame, rows[0], tui::Span(std::string(label), {.fg = MUTED}));
  draw_line(frame, rows[1],
            tui::Span(std::string(value), {.fg = FG, .modifiers = tui::Modifier::Bold}));
  // The sub-line takes the third inner row, directly under the value.
  if (sub) draw_line(frame, rows[2], tui::Span(std::string(*sub), {.fg = MUTED}));
}

}  // namespace inkra::ui
