/*
 * Emulates a terminal screen in memory for tests. write records every byte, then splits the stream
 * into CSI sequences, backspaces and runs of text. Sequences go to apply_csi, which moves the
 * cursor, clears the screen, sets the scrolling region, deletes or inserts lines through
 * move_lines, or changes the pen through apply_sgr. Text goes to print, which cuts it into glyphs
 * (or single code points under the older table), sizes each, and either joins it to an earlier
 * cell or places it with put. The cursor, pen, region and join state persist between writes;
 * resize drops the region and join state.
 */
#include "tui/test_backend.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "base/unicode.h"
#include "base/utf8.h"

namespace inkra::tui {
namespace {

// The numeric parameters of a control sequence; an empty one counts as 0.
std::vector<unsigned> parse_parameters(std::string_view text) {
  std::vector<unsigned> values;
  std::size_t start = 0;
  while (true) {
    // find gives npos when no ';' is left, and the min turns that into the text's end, so the last
    // field is parsed and the loop returns. Example: "5;;7" gives 5, 0, 7.
    const std::size_t end = std::min(text.find(';', start), text.size());
    unsigned value = 0;
    // from_chars leaves value untouched when the field is empty or not a number, so such a field
    // yields 0; digits followed by other characters yield the leading number.
    std::from_chars(text.data() + start, text.data() + end, value);
    values.push_back(value);
    // Even empty text yields one value, so callers may read front() without checking.
    if (end == text.size()) return values;
    start = end + 1;
  }
}

// The zero-width joiner in UTF-8; a cell whose symbol ends in it makes the next printed symbol
// join that cell.
constexpr std::string_view JOINER = "\u200D";

// Cells of one character in the table of a terminal older than the program's: a soft
// hyphen as wide as wcwidth makes it, and what that table does not know or counts zero
// (the line and paragraph separators, Hangul vowel and final jamo, the emoji block of
// Unicode 12 onwards) painted nowhere.
std::uint16_t older_table_width(char32_t c) {
  if (c == 0x00AD) return 1;
  if (c == 0x2028 || c == 0x2029) return 0;
  if (c >= 0x1160 && c <= 0x11FF) return 0;
  if (c >= 0x1FA70 && c <= 0x1FAFF) return 0;
  // Every other character keeps the width the current table gives it.
  return static_cast<std::uint16_t>(unicode::char_width(c));
}

// Clears the bits of `removed` from `set` through the underlying byte; for example, Bold|Italic
// without Bold leaves Italic.
Modifier without(Modifier set, Modifier removed) {
  return static_cast<Modifier>(static_cast<std::uint8_t>(set) &
                               ~static_cast<std::uint8_t>(removed));
}

}  // namespace

TestBackend::TestBackend(std::uint16_t width, std::uint16_t height)
    : screen_(Rect{0, 0, width, height}) {}

Result<Size> TestBackend::size() {
  return Size{screen_.area().width, screen_.area().height};
}

void TestBackend::resize(std::uint16_t width, std::uint16_t height) {
  // Rows lost off the bottom; the max keeps a taller screen at 0 instead of a negative count.
  // Example: height 24 to 20 loses 4, so a cursor on row 10 goes to row 6, and one on row 2 goes
  // to row 0.
  const std::uint16_t lost_rows =
      static_cast<std::uint16_t>(std::max(0, screen_.area().height - height));
  cursor_.y = static_cast<std::uint16_t>(std::max(0, cursor_.y - lost_rows));
  // A width of 0 still clamps x to 0, through max(0, -1).
  cursor_.x = std::min(cursor_.x, static_cast<std::uint16_t>(std::max(0, width - 1)));
  screen_.resize({0, 0, width, height});
  // Join and region state refer to the old coordinates, so they are dropped.
  joins_at_.reset();
  pending_joiner_.reset();
  region_.reset();
}

void TestBackend::draw_as(std::string symbol, std::uint16_t columns) {
  // A second call for the same symbol replaces its width.
  drawn_widths_[std::move(symbol)] = columns;
}

std::string TestBackend::take_written() {
  return std::exchange(written_, {});
}

std::optional<Position> TestBackend::cursor() const {
  if (!cursor_visible_) return std::nullopt;
  return cursor_;
}

Status TestBackend::write(std::string_view bytes) {
  // A refused write neither records nor applies the bytes.
  if (fail_writes_) return fail("The test screen refused the write");
  written_ += bytes;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (bytes[pos] == '\x1b') {
      // An escape not followed by '[' is skipped together with the one byte after it; at the end
      // of the bytes this pushes pos past the size and the loop ends.
      if (pos + 1 >= bytes.size() || bytes[pos + 1] != '[') {
        pos += 2;
        continue;
      }
      std::size_t end = pos + 2;
      while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
      // A sequence cut off at the end of this write is dropped, not carried over to the next
      // write.
      if (end >= bytes.size()) break;
      apply_csi(bytes.substr(pos + 2, end - pos - 2), bytes[end]);
      pos = end + 1;
      continue;
    }
    if (bytes[pos] == '\b') {
      if (cursor_.x > 0) --cursor_.x;
      ++pos;
      continue;
    }
    // Everything up to the next escape or backspace is handed to print as text.
    const std::size_t end = std::min(bytes.find_first_of("\x1b\b", pos), bytes.size());
    print(bytes.substr(pos, end - pos));
    pos = end;
  }
  return {};
}

void TestBackend::print(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    std::string_view symbol;
    std::uint16_t columns = 1;
    // Under the older table each code point is a symbol of its own; invalid bytes and control
    // characters keep the default width of 1.
    if (older_table_) {
      const utf8::Decoded d = utf8::decode(text, at);
      symbol = text.substr(at, d.length);
      if (d.valid && !utf8::is_control(d.code_point)) columns = older_table_width(d.code_point);
    } else {
      // Otherwise a whole glyph is taken, and a width registered with draw_as overrides the
      // glyph's own width.
      const unicode::Glyph glyph = unicode::next_glyph(text, at);
      symbol = text.substr(at, glyph.length);
      const auto drawn = drawn_widths_.find(symbol);
      columns =
          drawn == drawn_widths_.end() ? static_cast<std::uint16_t>(glyph.width) : drawn->second;
    }
    at += symbol.size();
    std::optional<Position> target;
    // A pending joiner captures the next symbol whatever its width and wherever the cursor stands;
    // otherwise a zero-width symbol joins the last printed cell only while the cursor is still
    // where that print left it.
    if (pending_joiner_) {
      target = std::exchange(pending_joiner_, std::nullopt);
    } else if (columns == 0 && joins_at_ == cursor_) {
      target = last_printed_;
    }
    if (target) {
      screen_.cell(*target)->symbol += symbol;
    } else if (columns > 0) {
      target = put(symbol, columns);
    }
    // A cell ending in a joiner, whether just put or just extended, makes the next symbol join it.
    if (target && screen_.cell(*target)->symbol.ends_with(JOINER)) pending_joiner_ = target;
  }
}

std::optional<Position> TestBackend::put(std::string_view symbol, std::uint16_t columns) {
  const Rect area = screen_.area();
  const Position at = cursor_;
  // A cursor outside the screen puts nothing and leaves the cursor and join state unchanged.
  if (!area.contains(at)) return std::nullopt;
  const auto cell_at = [&](int x) { return screen_.cell({static_cast<std::uint16_t>(x), at.y}); };
  // end is one past the last column the glyph covers, cut at the right edge; for example, a 2-wide
  // glyph at x 78 of 80 columns gives end 80.
  const int end = std::min<int>(area.right(), at.x + columns);
  int owner = at.x;
  while (owner > area.x && cell_at(owner)->is_continuation()) --owner;
  for (int x = owner; x < at.x; ++x) cell_at(x)->symbol.set_byte(' ');
  // Continuation cells right after the new glyph belonged to a glyph it overwrote, so they are
  // blanked too.
  for (int x = end; x < area.right() && cell_at(x)->is_continuation(); ++x) {
    cell_at(x)->symbol.set_byte(' ');
  }
  for (int x = at.x; x < end; ++x) {
    Cell& cell = *cell_at(x);
    // Only the first covered cell holds the symbol; the cells after it get an empty symbol.
    cell.symbol = x == at.x ? symbol : std::string_view();
    // A terminal replaces a cell's attributes instead of laying them over the old ones.
    cell.style = pen_;
  }
  // The cursor moves past the glyph but never beyond the last column; for example, a 1-wide glyph
  // at column 79 of 80 leaves it at 79.
  cursor_.x = static_cast<std::uint16_t>(std::min<int>(end, area.right() - 1));
  last_printed_ = at;
  // A following zero-width symbol joins this glyph only if the cursor is still here.
  joins_at_ = cursor_;
  return at;
}

void TestBackend::apply_csi(std::string_view parameters, char final_byte) {
  // Private sequences other than cursor show and hide are ignored.
  if (!parameters.empty() && parameters.front() == '?') {
    if (parameters == "?25") {
      if (final_byte == 'h') cursor_visible_ = true;
      if (final_byte == 'l') cursor_visible_ = false;
    }
    return;
  }
  const std::vector<unsigned> values = parse_parameters(parameters);
  if (final_byte == 'H') {
    // Row and column are 1-based and default to 1 when missing or 0, then clamp to the screen; for
    // example, "5;200H" on 80x24 puts the cursor at x 79, y 4.
    const auto at = [&](std::size_t i, std::uint16_t size) {
      const unsigned one_based = i < values.size() && values[i] > 0 ? values[i] : 1;
      return static_cast<std::uint16_t>(std::min<unsigned>(one_based - 1, size - 1u));
    };
    cursor_ = {at(1, screen_.area().width), at(0, screen_.area().height)};
  } else if (final_byte == 'J' && values.front() == 2) {
    screen_.reset();
  } else if (final_byte == 'r') {
    const unsigned height = screen_.area().height;
    // Margins default to the whole screen. An inverted range, or one running past the bottom, is
    // ignored and the old region kept, but the cursor goes home either way.
    const unsigned top = values.front() > 0 ? values.front() : 1;
    const unsigned bottom = values.size() > 1 && values[1] > 0 ? values[1] : height;
    if (top < bottom && bottom <= height) {
      region_ = {static_cast<std::uint16_t>(top - 1), static_cast<std::uint16_t>(bottom - 1)};
    }
    cursor_ = {0, 0};
  } else if (final_byte == 'M' || final_byte == 'L') {
    // M deletes and L inserts; a count of 0 counts as 1.
    move_lines(final_byte == 'M' ? 1 : -1, std::max(1u, values.front()));
  } else if (final_byte == 'm') {
    apply_sgr(parameters);
  }
}

void TestBackend::move_lines(int direction, unsigned count) {
  const std::uint16_t top = cursor_.y;
  const std::uint16_t bottom = region_ ? region_->second : screen_.area().height - 1;
  // Nothing moves when the cursor is below the region's bottom or, with a region set, above its
  // top.
  if (screen_.area().is_empty() || top > bottom || (region_ && top < region_->first)) return;
  const int rows = bottom - top + 1;
  // The shift is capped at the rows from the cursor to the bottom; for example, rows 5..9 with
  // count 8 give by 5, blanking all five.
  const int by = static_cast<int>(std::min<unsigned>(count, static_cast<unsigned>(rows)));
  const auto row = [&](int y) { return screen_.cell({0, static_cast<std::uint16_t>(y)}); };
  const std::uint16_t width = screen_.area().width;
  // Deleting moves the rows below the cursor up; inserting moves them down. The rows
  // coming in take the pen's background, as terminals erase.
  if (direction > 0) {
    // Deleting copies top-down and inserting copies bottom-up, so each source row is read before
    // it is overwritten.
    for (int y = top; y + by <= bottom; ++y) std::copy(row(y + by), row(y + by) + width, row(y));
  } else {
    for (int y = bottom; y - by >= top; --y) std::copy(row(y - by), row(y - by) + width, row(y));
  }
  // Deleted lines leave blanks at the region's bottom and inserted ones at the cursor's row; for
  // example, deleting 2 in rows 5..9 blanks rows 8 and 9.
  const int blank_from = direction > 0 ? bottom + 1 - by : top;
  for (int y = blank_from; y < blank_from + by; ++y) {
    std::fill(row(y), row(y) + width, Cell{" ", Style{.bg = pen_.bg}});
  }
  // The cursor keeps its row and goes to column 0.
  cursor_.x = 0;
}

void TestBackend::apply_sgr(std::string_view parameters) {
  const std::vector<unsigned> values = parse_parameters(parameters);
  for (std::size_t i = 0; i < values.size(); ++i) {
    switch (values[i]) {
      case 0:
        // 0 resets colours and modifiers at once.
        pen_ = {};
        break;
      case 1:
        pen_.modifiers = pen_.modifiers | Modifier::Bold;
        break;
      case 3:
        pen_.modifiers = pen_.modifiers | Modifier::Italic;
        break;
      case 7:
        pen_.modifiers = pen_.modifiers | Modifier::Reversed;
        break;
      case 22:
        pen_.modifiers = without(pen_.modifiers, Modifier::Bold);
        break;
      case 23:
        pen_.modifiers = without(pen_.modifiers, Modifier::Italic);
        break;
      case 27:
        pen_.modifiers = without(pen_.modifiers, Modifier::Reversed);
        break;
      case 39:
        pen_.fg.reset();
        break;
      case 49:
        pen_.bg.reset();
        break;
      case 38:
      case 48:
        // Only the form 38;2;r;g;b or 48;2;r;g;b is read, and its four extra values are skipped.
        // Other forms leave the pen unchanged, and their remaining values are read as codes of
        // their own.
        if (i + 4 < values.size() && values[i + 1] == 2) {
          const Color c = rgb(static_cast<std::uint8_t>(values[i + 2]),
                              static_cast<std::uint8_t>(values[i + 3]),
                              static_cast<std::uint8_t>(values[i + 4]));
          (values[i] == 38 ? pen_.fg : pen_.bg) = c;
          i += 4;
        }
        break;
      // Other codes leave the pen as it is.
      default:
        break;
    }
  }
}

}  // namespace inkra::tui
