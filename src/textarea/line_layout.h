#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace inkra::textarea {

// One line as a row of `width` cells seen from display column `left`.
struct LineLayout {
  // Exactly `width` cells of text: tabs as blanks, a character cut by either edge as
  // blanks for its visible cells, blanks after the line's end.
  std::string cells;
  // The display column of each character the row reaches, then of the first one it
  // does not; a column past these lies at or beyond the row's right edge.
  std::vector<std::size_t> starts;

  // The display column where character `column` starts, clamped to the right edge.
  std::size_t start_of(std::size_t column, std::size_t right) const;
};

// Lays out a valid line from display column `left` over `width` cells; expects a tab
// width of at least 1.
LineLayout layout_line(std::string_view line, std::size_t left, std::size_t width,
                       std::size_t tab_width);

}  // namespace inkra::textarea
