#pragma once

#include <cstddef>

namespace inkra::textarea {

// The top left of what a drawing shows: the first line and the first display column.
struct Scroll {
  std::size_t top_row = 0;
  std::size_t left_column = 0;

  bool operator==(const Scroll&) const = default;
};

// Where the cursor sits on screen terms: its row, its first display column and the
// cells it covers (at least 1).
struct CursorCell {
  std::size_t row = 0;
  std::size_t column = 0;
  std::size_t width = 1;
};

// The scroll position and the size of the last drawing.
struct Viewport {
  Scroll scroll;
  std::size_t rows = 0;
  std::size_t columns = 0;
};

// The scroll moved just enough that the cursor cell lies inside `rows` by `columns`
// cells; a cell wider than the view is kept at its left edge. Expects sizes above 0.
Scroll follow_cursor(Scroll scroll, CursorCell cursor, std::size_t rows, std::size_t columns);

}  // namespace inkra::textarea
