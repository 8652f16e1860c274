#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "textarea/column_index.h"

namespace inkra::textarea {

// Where a glyph of a laid-out row starts: its first character's column and its cell.
struct GlyphStart {
  std::size_t column = 0;
  std::size_t cells = 0;
};

// One line as a row of `width` cells seen from display column `left`.
struct LineLayout {
  // Exactly `width` cells of text: tabs as blanks, a glyph cut by either edge as blanks
  // for its visible cells, blanks after the line's end.
  std::string cells;
  // Each glyph the row reaches, in order, then the first one it does not (or the line's
  // end); a glyph before these lies at or before the row's left edge.
  std::vector<GlyphStart> glyphs;

  // The character column of the first glyph.
  std::size_t first_column() const { return glyphs.front().column; }
  // The character column of the first glyph the row does not reach.
  std::size_t past_column() const { return glyphs.back().column; }
  // The display column where the glyph holding character `column` starts, clamped to
  // the row's edges: where a range of characters from `column` on starts.
  std::size_t start_of(std::size_t column, std::size_t right) const;
  // The display column after the glyph holding character `column` − 1, clamped to the
  // row's edges: where a range of characters that ends before `column` ends.
  std::size_t end_of(std::size_t column, std::size_t right) const;
};

// Lays out a valid line from display column `left` over `width` cells, reading it from
// `from`: a glyph start at or before `left`, such as the line's start or the place
// ColumnIndex::at_cells gives for `left`. Expects a tab width of at least 1; costs the
// glyphs from `from` to the right edge.
LineLayout layout_line(std::string_view line, LinePlace from, std::size_t left, std::size_t width,
                       std::size_t tab_width);

}  // namespace inkra::textarea
