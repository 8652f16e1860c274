#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/line.h"
#include "tui/rect.h"
#include "tui/span.h"
#include "tui/style.h"
#include "tui/symbol.h"

namespace inkra::tui {

// One screen cell: the grapheme shown there and its style. The second cell of a wide
// character is a continuation, with an empty symbol; the terminal fills it when it
// prints the character in the cell before. A symbol never holds a control character
// and never ends in a joiner.
struct Cell {
  Symbol symbol = " ";
  Style style = {};

  // True when this cell is the second half of the wide character to its left.
  bool is_continuation() const { return symbol.empty(); }
  // Makes the cell a blank without style.
  void reset() {
    set_ascii(' ');
    style = {};
  }
  // Makes the symbol the one printable ASCII character `c`.
  void set_ascii(char c) { symbol.set_byte(c); }

  bool operator==(const Cell&) const = default;
};

// The longest symbol a cell keeps: combining marks past it are dropped, so a text of
// endless marks costs no more than one ordinary cell. The longest emoji sequences (a
// couple with two skin tones) take 35 bytes.
inline constexpr std::size_t MAX_SYMBOL_BYTES = 64;

// `symbol` without the joiners (U+200D) at its end. A terminal keeps a joiner that ends
// what it printed and joins the next character it prints onto that cell, wherever that
// lands, so no cell's bytes may end in one.
std::string_view without_trailing_joiners(std::string_view symbol);

// A grid of cells covering `area()`; every write outside the area is ignored.
class Buffer {
 public:
  Buffer() = default;
  // A buffer of blank cells over `area`.
  explicit Buffer(Rect area);

  // The rectangle the buffer covers.
  const Rect& area() const { return area_; }
  // The cell at (x, y), or nullptr when that lies outside the area.
  const Cell* cell(Position p) const { return area_.contains(p) ? &cells_[index_of(p)] : nullptr; }
  Cell* cell(Position p) { return area_.contains(p) ? &cells_[index_of(p)] : nullptr; }
  // All cells, row by row from the area's top left.
  const std::vector<Cell>& cells() const { return cells_; }

  // Makes the buffer cover `area`, every cell blank.
  void resize(Rect area);
  // Makes every cell blank without style.
  void reset();
  // Makes every cell of `area` inside the buffer blank without style; a wide character
  // cut by the area's edge loses its outer half as well, so no half glyph remains.
  void reset(Rect area);

  // Lays `style` over every cell of `area` that lies inside the buffer.
  void set_style(Rect area, const Style& style);

  // Writes `text` from `p` in `style` laid over the cells' styles, using at most
  // `max_width` columns and never passing the buffer's right edge. A character that
  // does not fit whole is not drawn; control characters and invalid bytes show as
  // U+FFFD; a glyph (a character with its marks, or an emoji sequence) takes one cell
  // and, when wide, its continuation; marks at the start of the text join the cell
  // written before them. Returns the column after the last cell written.
  std::uint16_t set_string(Position p, std::string_view text, const Style& style,
                           std::uint16_t max_width);
  // Writes the spans of `line` one after another like `set_string`, each span in the
  // line's style with its own laid over it. Returns the column after the last cell.
  std::uint16_t set_line(Position p, const Line& line, std::uint16_t max_width);

 private:
  std::size_t index_of(Position p) const {
    return static_cast<std::size_t>(p.y - area_.y) *
               static_cast<std::size_t>(area_.right() - area_.x) +
           static_cast<std::size_t>(p.x - area_.x);
  }

  Rect area_;
  std::vector<Cell> cells_;
};

}  // namespace inkra::tui
