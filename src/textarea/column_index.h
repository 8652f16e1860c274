#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

// Where the glyphs of long lines stand, kept from key to key and frame to frame, so that
// a place deep inside a line is found from a nearby checkpoint instead of from the line's
// start: placing the cursor or the view costs the bytes near that place only.
namespace inkra::textarea {

// A character of a line: its byte offset, its character column and the display column
// (cell) at which the glyph holding it starts. A line is drawn glyph by glyph, as the
// rest of the screen is (unicode::next_glyph), so every character of an emoji sequence
// or of a letter with its marks stands on its glyph's cells.
struct LinePlace {
  std::size_t byte = 0;
  std::size_t column = 0;
  std::size_t cells = 0;

  bool operator==(const LinePlace&) const = default;
};

// The start of the glyph after the one that starts at `at` in a valid line (which must
// not be at its end) when that glyph is not printable ASCII followed by ASCII or the end.
LinePlace step_over_glyph(std::string_view line, LinePlace at, std::size_t tab_width);

// The start of the glyph after the one that starts at `at` in a valid line (which must
// not be at its end): one glyph further, tabs reaching the next stop of `tab_width`.
inline LinePlace step_over(std::string_view line, LinePlace at, std::size_t tab_width) {
  const auto lead = static_cast<unsigned char>(line[at.byte]);
  const std::size_t after = at.byte + 1;
  // Printable ASCII before ASCII or the line's end is a glyph alone: most of any text,
  // so it is told apart here, where every walk over a line can have it inline.
  if (lead >= 0x20 && lead < 0x7F &&
      (after == line.size() || static_cast<unsigned char>(line[after]) < 0x80)) {
    return {after, at.column + 1, at.cells + 1};
  }
  return step_over_glyph(line, at, tab_width);
}

// One glyph of a line: where it starts and where the next one starts.
struct GlyphPlace {
  LinePlace start;
  LinePlace end;
};

// Checkpoints through the lines of one text, made lazily as far as a question needs and
// dropped where an edit may have changed them. Lines shorter than a few kilobytes get
// none: walking them from their start is as cheap.
class ColumnIndex {
 public:
  // An index for display columns with tab stops every `tab_width` cells (at least 1).
  explicit ColumnIndex(std::size_t tab_width) : tab_width_(tab_width) {}

  // The glyph holding character `column` of line `row`, whose text is `line`; past the
  // end, both its start and its end are the line's end.
  GlyphPlace glyph_at(std::size_t row, std::string_view line, std::size_t column);
  // The place of character `column` of line `row`; past the end, the line's end.
  LinePlace at_column(std::size_t row, std::string_view line, std::size_t column);
  // The start of the first glyph of line `row` that is drawn from display column `cells`
  // on: the one starting there, or the one crossing it, or the line's end.
  LinePlace at_cells(std::size_t row, std::string_view line, std::size_t cells);

  // Forgets what an edit may have changed: line `row` from byte `byte` on and, when
  // the edit added or removed lines, every line after it.
  void edited(std::size_t row, std::size_t byte, bool lines_moved);

 private:
  // The last checkpoint of `row` for which `past` does not hold, the checkpoints made
  // as far as that needs; the line's start when none qualifies or the line is too short
  // to get any.
  LinePlace nearest_checkpoint(std::size_t row, std::string_view line, auto past);

  std::size_t tab_width_;
  // Per row: glyph starts about every few hundred bytes, in order, the first at the
  // line's start; a prefix of the line's checkpoints, extended on demand.
  std::unordered_map<std::size_t, std::vector<LinePlace>> rows_;
};

}  // namespace inkra::textarea
