#include "textarea/line_layout.h"

#include <algorithm>

#include "base/utf8.h"
#include "textarea/line_columns.h"

namespace inkra::textarea {

std::size_t LineLayout::start_of(std::size_t column, std::size_t right) const {
  if (column < first_column) return starts.front();
  if (column - first_column < starts.size()) return std::min(starts[column - first_column], right);
  return right;
}

LineLayout layout_line(std::string_view line, LinePlace from, std::size_t left, std::size_t width,
                       std::size_t tab_width) {
  const std::size_t right = left + width;
  LineLayout layout;
  layout.first_column = from.column;
  layout.cells.reserve(width);
  std::size_t column = from.cells;
  std::size_t filled = 0;
  // Whether the character before was drawn whole; the one before `from` ends at or
  // before the left edge, so it was not.
  bool last_whole = false;
  for (std::size_t pos = from.byte; pos < line.size() && column < right;) {
    const utf8::Decoded d = utf8::decode(line, pos);
    const std::size_t cells = cell_width(d.code_point, column, tab_width);
    layout.starts.push_back(column);
    const std::size_t start = std::max(column, left);
    const std::size_t end = std::min(column + cells, right);
    if (cells == 0) {
      // A mark is drawn with the character it follows, or not at all.
      if (last_whole) layout.cells.append(line.substr(pos, d.length));
    } else if (d.code_point != U'\t' && start == column && end == column + cells) {
      layout.cells.append(line.substr(pos, d.length));
      filled += cells;
      last_whole = true;
    } else if (start < end) {
      layout.cells.append(end - start, ' ');
      filled += end - start;
      last_whole = false;
    } else {
      last_whole = false;
    }
    column += cells;
    pos += d.length;
  }
  layout.starts.push_back(column);
  layout.cells.append(width - filled, ' ');
  return layout;
}

}  // namespace inkra::textarea
