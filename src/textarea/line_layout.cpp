/*
 * Builds one screen row of a line by stepping glyph by glyph from a known glyph start. Glyphs that
 * fit wholly inside the row are copied, and cut glyphs and tabs become blanks. Each glyph's start
 * is recorded so that drawing can map character columns back to display columns.
 */
#include "textarea/line_layout.h"

#include <algorithm>

namespace inkra::textarea {

std::size_t LineLayout::start_of(std::size_t column, std::size_t right) const {
  const auto after = std::partition_point(
      glyphs.begin(), glyphs.end(), [column](const GlyphStart& g) { return g.column <= column; });
  // A column before every recorded glyph maps to the first recorded glyph's start.
  if (after == glyphs.begin()) return glyphs.front().cells;
  return std::min(std::prev(after)->cells, right);
}

std::size_t LineLayout::end_of(std::size_t column, std::size_t right) const {
  const auto at = std::partition_point(glyphs.begin(), glyphs.end(),
                                       [column](const GlyphStart& g) { return g.column < column; });
  // When no recorded glyph starts at or after `column`, the range runs past the row and ends at
  // the right edge.
  return at == glyphs.end() ? right : std::min(at->cells, right);
}

LineLayout layout_line(std::string_view line, LinePlace from, std::size_t left, std::size_t width,
                       std::size_t tab_width) {
  const std::size_t right = left + width;
  LineLayout layout;
  layout.cells.reserve(width);
  layout.glyphs.reserve(width + 1);
  std::size_t filled = 0;
  LinePlace at = from;
  while (at.byte < line.size() && at.cells < right) {
    const LinePlace next = step_over(line, at, tab_width);
    layout.glyphs.push_back({at.column, at.cells});
    const std::size_t start = std::max(at.cells, left);
    const std::size_t end = std::min(next.cells, right);
    // A glyph of no width (marks after a tab or at the line's start) is not drawn: the
    // buffer would join it to whatever cell it wrote before.
    if (line[at.byte] != '\t' && start == at.cells && end == next.cells && end > start) {
      layout.cells.append(line.substr(at.byte, next.byte - at.byte));
      filled += end - start;
    } else if (start < end) {
      layout.cells.append(end - start, ' ');
      filled += end - start;
    }
    at = next;
  }
  layout.glyphs.push_back({at.column, at.cells});
  // Pads the space after the line's end, so the row is always exactly `width` cells.
  layout.cells.append(width - filled, ' ');
  return layout;
}

}  // namespace inkra::textarea
