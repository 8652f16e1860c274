#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

// Where the characters of long lines stand, kept from key to key and frame to frame, so
// that a place deep inside a line is found from a nearby checkpoint instead of from the
// line's start: placing the cursor or the view costs the bytes near that place only.
namespace inkra::textarea {

// A character boundary of a line: its byte offset, its character column and the
// display column (cell) at which that character starts.
struct LinePlace {
  std::size_t byte = 0;
  std::size_t column = 0;
  std::size_t cells = 0;

  bool operator==(const LinePlace&) const = default;
};

// The place after the character that starts at `at` in a valid line (which must not be
// at its end): one character further, tabs reaching the next stop of `tab_width`.
LinePlace step_over(std::string_view line, LinePlace at, std::size_t tab_width);

// Checkpoints through the lines of one text, made lazily as far as a question needs and
// dropped where an edit may have changed them. Lines shorter than a few kilobytes get
// none: walking them from their start is as cheap.
class ColumnIndex {
 public:
  // An index for display columns with tab stops every `tab_width` cells (at least 1).
  explicit ColumnIndex(std::size_t tab_width) : tab_width_(tab_width) {}

  // The place of character `column` of line `row`, whose text is `line`; past the end,
  // the line's end.
  LinePlace at_column(std::size_t row, std::string_view line, std::size_t column);
  // The place of the first character of line `row` that is drawn from display column
  // `cells` on: the one starting there, or the one crossing it, or the line's end.
  LinePlace at_cells(std::size_t row, std::string_view line, std::size_t cells);

  // Forgets what an edit may have changed: line `row` from byte `byte` on and, when
  // the edit added or removed lines, every line after it.
  void edited(std::size_t row, std::size_t byte, bool lines_moved);

 private:
  // The last checkpoint of `row` for which `past` does not hold, the checkpoints made
  // as far as that needs; the line's start when the line is too short to get any.
  LinePlace nearest_checkpoint(std::size_t row, std::string_view line, auto past);

  std::size_t tab_width_;
  // Per row: places about every few hundred bytes, in order, the first at the line's
  // start; a prefix of the line's checkpoints, extended on demand.
  std::unordered_map<std::size_t, std::vector<LinePlace>> rows_;
};

}  // namespace inkra::textarea
