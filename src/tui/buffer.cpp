#include "tui/buffer.h"

#include <algorithm>

#include "base/unicode.h"

namespace inkra::tui {
namespace {

constexpr std::string_view REPLACEMENT_BYTES = "\xEF\xBF\xBD";
constexpr std::string_view JOINER = "\u200D";

// Writes the graphemes of one row from left to right, across as many texts as a line
// holds, so a mark at the start of one span still joins the character before it.
class RowWriter {
 public:
  RowWriter(Buffer& buffer, Position start, std::uint16_t max_width)
      : buffer_(buffer), y_(start.y), x_(start.x) {
    const Rect& area = buffer.area();
    const bool inside = start.y >= area.y && start.y < area.bottom() && start.x >= area.x;
    const int limit = std::min<int>(area.right(), start.x + max_width);
    end_ = inside ? static_cast<std::uint16_t>(std::max<int>(start.x, limit)) : start.x;
    full_ = x_ >= end_;
  }

  // Writes `text` with `style` laid over the cells; stops for good at the first glyph
  // that does not fit.
  void write(std::string_view text, const Style& style) {
    for (std::size_t pos = 0; pos < text.size() && !full_;) {
      // Most of every screen is plain ASCII, one cell a byte.
      if (is_plain_ascii_glyph(text, pos)) {
        place_ascii(text[pos], style);
        ++pos;
        continue;
      }
      const unicode::Glyph glyph = unicode::next_glyph(text, pos);
      const std::string_view bytes =
          glyph.replaced ? REPLACEMENT_BYTES : text.substr(pos, glyph.length);
      pos += glyph.length;
      if (glyph.width == 0) {
        join(bytes);
      } else {
        place(kept_of(bytes), glyph.width, style);
      }
    }
  }

  // Ends the row's writing: the last cell written gives up the joiners it ends in,
  // which only a mark in a later text could have followed. Returns the column after the
  // last cell written.
  std::uint16_t finish() {
    settle_last();
    return x_;
  }

 private:
  // The longest start of a glyph's bytes, in whole characters, that a cell keeps.
  static std::string_view kept_of(std::string_view bytes) {
    if (bytes.size() <= MAX_SYMBOL_BYTES) return bytes;
    std::size_t end = MAX_SYMBOL_BYTES;
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) --end;
    return bytes.substr(0, end);
  }

  // A printable ASCII byte that no mark or joiner follows.
  static bool is_plain_ascii_glyph(std::string_view text, std::size_t pos) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    return byte >= 0x20 && byte < 0x7F &&
           (pos + 1 == text.size() || static_cast<unsigned char>(text[pos + 1]) < 0x80);
  }

  void settle_last() {
    // Only a symbol past ASCII can end in a joiner, whose last byte is 0x8D.
    if (last_ != nullptr && last_->symbol.size() > 1 && last_->symbol.back() == '\x8D') {
      last_->symbol.resize(without_trailing_joiners(last_->symbol).size());
    }
  }

  void place_ascii(char c, const Style& style) {
    Cell* cell = start_cell(1);
    if (cell == nullptr) return;
    cell->set_ascii(c);
    cell->style.lay(style);
    advance(cell, 1);
  }

  void join(std::string_view bytes) {
    if (last_ != nullptr && last_->symbol.size() + bytes.size() <= MAX_SYMBOL_BYTES) {
      last_->symbol.append(bytes);
    }
  }

  void place(std::string_view bytes, int width, const Style& style) {
    Cell* cell = start_cell(width);
    if (cell == nullptr) return;
    cell->symbol.assign(bytes);
    cell->style.lay(style);
    if (width == 2) {
      Cell& continuation = cell[1];
      continuation.symbol.clear();
      continuation.style = cell->style;
    }
    advance(cell, width);
  }

  // The cell a glyph `width` columns wide goes to, or nullptr (and the row full) when it
  // does not fit. Overwriting either half of a wide character leaves its other half
  // blank, never half a glyph.
  [[gnu::always_inline]] Cell* start_cell(int width) {
    if (x_ + width > end_) {
      full_ = true;
      return nullptr;
    }
    Cell* cell = buffer_.cell({x_, y_});
    if (cell->is_continuation() && x_ > buffer_.area().x) cell[-1].set_ascii(' ');
    const auto after = static_cast<std::uint16_t>(x_ + width);
    if (after < buffer_.area().right() && cell[width].is_continuation()) cell[width].set_ascii(' ');
    return cell;
  }

  [[gnu::always_inline]] void advance(Cell* cell, int width) {
    settle_last();
    last_ = cell;
    x_ = static_cast<std::uint16_t>(x_ + width);
    full_ = x_ >= end_;
  }

  Buffer& buffer_;
  std::uint16_t y_;
  std::uint16_t x_;
  std::uint16_t end_;
  bool full_;
  Cell* last_ = nullptr;
};

}  // namespace

std::string_view without_trailing_joiners(std::string_view symbol) {
  while (symbol.ends_with(JOINER)) symbol.remove_suffix(JOINER.size());
  return symbol;
}

Buffer::Buffer(Rect area) {
  resize(area);
}

void Buffer::resize(Rect area) {
  area_ = area;
  cells_.assign(area.area(), Cell{});
}

void Buffer::reset() {
  for (Cell& cell : cells_) cell.reset();
}

void Buffer::reset(Rect area) {
  const Rect covered = area.intersection(area_);
  if (covered.is_empty()) return;
  for (std::uint16_t y = covered.y; y < covered.bottom(); ++y) {
    Cell& first = cells_[index_of({covered.x, y})];
    if (first.is_continuation() && covered.x > area_.x) {
      cells_[index_of({static_cast<std::uint16_t>(covered.x - 1), y})].symbol.set_byte(' ');
    }
    if (Cell* next = cell({covered.right(), y}); next != nullptr && next->is_continuation()) {
      next->symbol.set_byte(' ');
    }
    for (std::uint16_t x = covered.x; x < covered.right(); ++x) cells_[index_of({x, y})].reset();
  }
}

namespace {

// Lays `style` over a run of cells. What the style sets is known before the run, so the
// loop for each case only stores what changes.
template <bool SETS_FG, bool SETS_BG>
void lay_over(Cell* begin, Cell* end, const Style& style) {
  const Modifier added = style.modifiers;
  for (Cell* cell = begin; cell != end; ++cell) {
    if constexpr (SETS_FG) cell->style.fg = style.fg;
    if constexpr (SETS_BG) cell->style.bg = style.bg;
    cell->style.modifiers = cell->style.modifiers | added;
  }
}

}  // namespace

void Buffer::set_style(Rect area, const Style& style) {
  // Laying the empty style changes nothing; every paragraph without a style of its own
  // would otherwise walk its whole area for nothing.
  if (style == Style{}) return;
  const Rect covered = area.intersection(area_);
  const auto run = covered.right() - covered.x;
  for (std::uint16_t y = covered.y; y < covered.bottom(); ++y) {
    Cell* begin = &cells_[index_of({covered.x, y})];
    Cell* end = begin + run;
    if (style.fg && style.bg) {
      lay_over<true, true>(begin, end, style);
    } else if (style.fg) {
      lay_over<true, false>(begin, end, style);
    } else if (style.bg) {
      lay_over<false, true>(begin, end, style);
    } else {
      lay_over<false, false>(begin, end, style);
    }
  }
}

std::uint16_t Buffer::set_string(Position p, std::string_view text, const Style& style,
                                 std::uint16_t max_width) {
  RowWriter writer(*this, p, max_width);
  writer.write(text, style);
  return writer.finish();
}

std::uint16_t Buffer::set_line(Position p, const Line& line, std::uint16_t max_width) {
  RowWriter writer(*this, p, max_width);
  for (const Span& span : line.spans) writer.write(span.content, line.style.patch(span.style));
  return writer.finish();
}

}  // namespace inkra::tui
