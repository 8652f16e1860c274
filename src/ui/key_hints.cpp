/*
 * Lays out a one-row bar of key hints. push_key_hint builds a pair of spans per hint, and
 * draw_key_hint_row measures the right list, gives the left list what remains, and draws each list
 * as a one-line paragraph on the bar background.
 */
#include "ui/key_hints.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "tui/block.h"
#include "tui/paragraph.h"
#include "ui/palette.h"

namespace inkra::ui {
namespace {

// Display width of the spans together, stopping at the 16-bit limit so a huge list
// still counts as too wide rather than wrapping round to a small width.
std::uint16_t total_width(const std::vector<tui::Span>& spans) {
  std::size_t width = 0;
  for (const tui::Span& span : spans) width += span.width();
  return static_cast<std::uint16_t>(std::min<std::size_t>(width, 0xFFFF));
}

void draw_spans(tui::Frame& frame, tui::Rect area, std::vector<tui::Span> spans) {
  frame.render_widget(tui::Paragraph{.lines = {tui::Line(std::move(spans))}, .style = {.bg = BG}},
                      area);
}

}  // namespace

void push_key_hint(std::vector<tui::Span>& spans, std::string_view key, std::string_view label) {
  // The key chip sits on the rule colour so it reads as a button beside its dim label.
  spans.emplace_back(" " + std::string(key) + " ", tui::Style{.fg = ACCENT, .bg = BORDER});
  spans.emplace_back(" " + std::string(label) + " ", tui::Style{.fg = FG_DIM, .bg = BG});
}

void draw_key_hint_row(tui::Frame& frame, tui::Rect area, std::vector<tui::Span> left,
                       std::vector<tui::Span> right) {
  frame.render_widget(tui::Block{.style = {.bg = BG}}, area);
  // Widening to 32 bits keeps right_width + 3 and the other sums below from overflowing 16 bits.
  const std::uint32_t right_width = total_width(right);
  const std::uint32_t width = area.width;
  // Example: width 80 and a right list 30 wide give the left list 47 columns starting at column 1;
  // the right list then starts at column 49.
  const auto left_width =
      static_cast<std::uint16_t>(width > right_width + 3 ? width - right_width - 3 : 0);
  draw_spans(frame, {static_cast<std::uint16_t>(area.x + 1), area.y, left_width, area.height},
             std::move(left));
  if (right_width + 1 < width) {
    const auto right_x = static_cast<std::uint16_t>(area.x + width - right_width - 1);
    // The rect is one column wider than the spans, so they end one column before the right edge,
    // with a blank cell after them.
    draw_spans(frame, {right_x, area.y, static_cast<std::uint16_t>(right_width + 1), area.height},
               std::move(right));
  }
}

}  // namespace inkra::ui
