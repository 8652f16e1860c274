#pragma once

#include <cstddef>

#include "tui/frame.h"
#include "tui/line.h"
#include "tui/rect.h"

// The small pieces every screen draws its text rows with.
namespace inkra::ui {

// Draws `line` on the first row of `area`, cut at its right edge; cells the line does
// not cover keep what lies beneath.
void draw_line(tui::Frame& frame, tui::Rect area, tui::Line line,
               tui::Alignment alignment = tui::Alignment::Left);

// a − b, or 0 when b is larger: widths that run out stop at nothing.
constexpr std::size_t saturating_sub(std::size_t a, std::size_t b) {
  return a > b ? a - b : 0;
}

}  // namespace inkra::ui
