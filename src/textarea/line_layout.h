#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "textarea/column_index.h"

namespace inkra::textarea {

// One line as a row of `width` cells seen from display column `left`.
struct LineLayout {
  // Exactly `width` cells of text: tabs as blanks, a character cut by either edge as
  // blanks for its visible cells, blanks after the line's end.
  std::string cells;
  // The character column of the first entry of `starts`.
  std::size_t first_column = 0;
  // The display column of each character the row reaches from `first_column` on, then
  // of the first one it does not; a column past these lies at or beyond the row's
  // right edge, one before them at or before its left edge.
  std::vector<std::size_t> starts;

  // The display column where character `column` starts, clamped to the row's edges.
  std::size_t start_of(std::size_t column, std::size_t right) const;
};

// Lays out a valid line from display column `left` over `width` cells, reading it from
// `from`: a character boundary at or before `left`, such as the line's start or the
// place ColumnIndex::at_cells gives for `left`. Expects a tab width of at least 1; costs
// the characters from `from` to the right edge.
LineLayout layout_line(std::string_view line, LinePlace from, std::size_t left, std::size_t width,
                       std::size_t tab_width);

}  // namespace inkra::textarea
