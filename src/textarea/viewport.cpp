/*
 * Shifts a scroll by the least amount that brings the cursor cell into view.
 */
#include "textarea/viewport.h"

namespace inkra::textarea {

Scroll follow_cursor(Scroll scroll, CursorCell cursor, std::size_t rows, std::size_t columns) {
  if (cursor.row < scroll.top_row) scroll.top_row = cursor.row;
  if (cursor.row >= scroll.top_row + rows) scroll.top_row = cursor.row + 1 - rows;
  if (cursor.column + cursor.width > scroll.left_column + columns) {
    scroll.left_column = cursor.column + cursor.width - columns;
  }
  // Checked last, so a cell wider than the view stays pinned at its left edge.
  if (cursor.column < scroll.left_column) scroll.left_column = cursor.column;
  return scroll;
}

}  // namespace inkra::textarea
