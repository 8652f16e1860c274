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

  void settle_last() {
    if (last_ != nullptr) last_->symbol.resize(without_trailing_joiners(last_->symbol).size());
  }

  void join(std::string_view bytes) {
    if (last_ != nullptr && last_->symbol.size() + bytes.size() <= MAX_SYMBOL_BYTES) {
      last_->symbol.append(bytes);
    }
  }

  void place(std::string_view bytes, int width, const Style& style) {
    if (x_ + width > end_) {
      full_ = true;
      return;
    }
    const auto after = static_cast<std::uint16_t>(x_ + width);
    Cell& cell = *buffer_.cell({x_, y_});
    // Overwriting either half of a wide character leaves its other half blank, never
    // half a glyph.
    if (cell.is_continuation() && x_ > buffer_.area().x) {
      buffer_.cell({static_cast<std::uint16_t>(x_ - 1), y_})->symbol.assign(1, ' ');
    }
    if (Cell* next = buffer_.cell({after, y_}); next != nullptr && next->is_continuation()) {
      next->symbol.assign(1, ' ');
    }
    cell.symbol.assign(bytes);
    cell.style = cell.style.patch(style);
    if (width == 2) {
      Cell& continuation = *buffer_.cell({static_cast<std::uint16_t>(x_ + 1), y_});
      continuation.symbol.clear();
      continuation.style = cell.style;
    }
    settle_last();
    last_ = &cell;
    x_ = after;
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

std::size_t Buffer::index_of(Position p) const {
  return static_cast<std::size_t>(p.y - area_.y) * (area_.right() - area_.x) +
         static_cast<std::size_t>(p.x - area_.x);
}

const Cell* Buffer::cell(Position p) const {
  return area_.contains(p) ? &cells_[index_of(p)] : nullptr;
}

Cell* Buffer::cell(Position p) {
  return area_.contains(p) ? &cells_[index_of(p)] : nullptr;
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
      cells_[index_of({static_cast<std::uint16_t>(covered.x - 1), y})].symbol.assign(1, ' ');
    }
    if (Cell* next = cell({covered.right(), y}); next != nullptr && next->is_continuation()) {
      next->symbol.assign(1, ' ');
    }
    for (std::uint16_t x = covered.x; x < covered.right(); ++x) cells_[index_of({x, y})].reset();
  }
}

void Buffer::set_style(Rect area, const Style& style) {
  // Laying the empty style changes nothing; every paragraph without a style of its own
  // would otherwise walk its whole area for nothing.
  if (style == Style{}) return;
  const Rect covered = area.intersection(area_);
  for (std::uint16_t y = covered.y; y < covered.bottom(); ++y) {
    const auto row = cells_.begin() + static_cast<std::ptrdiff_t>(index_of({covered.x, y}));
    for (auto cell = row; cell != row + (covered.right() - covered.x); ++cell) {
      cell->style = cell->style.patch(style);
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
