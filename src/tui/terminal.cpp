#include "tui/terminal.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "base/unicode.h"
#include "base/utf8.h"
#include "tui/row_shift.h"

namespace inkra::tui {
namespace {

constexpr std::string_view CLEAR_SCREEN = "\x1b[0m\x1b[2J";
constexpr std::string_view SHOW_CURSOR = "\x1b[?25h";
constexpr std::string_view HIDE_CURSOR = "\x1b[?25l";

void append_number(std::string& out, unsigned value) {
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

void move_to(std::string& out, Position p) {
  out += "\x1b[";
  append_number(out, p.y + 1u);
  out += ';';
  append_number(out, p.x + 1u);
  out += 'H';
}

// The parameters of an SGR sequence that turns the terminal's attributes from `pen`
// into `target`: after a reset (0) when `reset`, else removing what `target` lacks with
// each attribute's own off code.
constexpr Style NO_STYLE{};

void append_pen_parameters(std::string& out, const Style& pen, const Style& target, bool reset) {
  bool first = true;
  const auto param = [&](std::string_view text) {
    if (!first) out += ';';
    out += text;
    first = false;
  };
  const Style& from = reset ? NO_STYLE : pen;
  if (reset) param("0");
  const auto change = [&](Modifier m, std::string_view on, std::string_view off) {
    if (has(target.modifiers, m) && !has(from.modifiers, m)) param(on);
    if (!has(target.modifiers, m) && has(from.modifiers, m)) param(off);
  };
  change(Modifier::Bold, "1", "22");
  change(Modifier::Italic, "3", "23");
  change(Modifier::Reversed, "7", "27");
  const auto colour = [&](const std::optional<Color>& now, const std::optional<Color>& was,
                          std::string_view lead, std::string_view unset) {
    if (now && colour_key(now) != colour_key(was)) {
      param(lead);
      for (unsigned channel : {now->r, now->g, now->b}) {
        out += ';';
        append_number(out, channel);
      }
    } else if (!now && was) {
      param(unset);
    }
  };
  colour(target.fg, from.fg, "38;2", "39");
  colour(target.bg, from.bg, "48;2", "49");
}

// The one SGR sequence that turns the terminal's attributes from `pen` into `target`:
// by off codes or after a reset, whichever is shorter.
void change_pen(std::string& out, Style& pen, const Style& target) {
  if (pen == target) return;
  out += "\x1b[";
  const std::size_t start = out.size();
  append_pen_parameters(out, pen, target, false);
  const bool removes = (pen.fg && !target.fg) || (pen.bg && !target.bg) ||
                       (pen.modifiers | target.modifiers) != target.modifiers;
  if (removes) {
    // Both forms written one after the other, the longer one then dropped.
    const std::size_t by_off_codes = out.size() - start;
    append_pen_parameters(out, pen, target, true);
    const std::size_t after_reset = out.size() - start - by_off_codes;
    if (after_reset < by_off_codes) {
      out.erase(start, by_off_codes);
    } else {
      out.resize(start + by_off_codes);
    }
  }
  out += 'm';
  pen = target;
}

// The same as `a == b`, with the colours compared as numbers.
inline bool same(const Cell& a, const Cell& b) {
  return a.symbol == b.symbol && a.style.modifiers == b.style.modifiers &&
         colour_key(a.style.fg) == colour_key(b.style.fg) &&
         colour_key(a.style.bg) == colour_key(b.style.bg);
}

bool is_plain_ascii(std::string_view symbol) {
  return std::all_of(symbol.begin(), symbol.end(), [](char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    return byte >= 0x20 && byte < 0x7F;
  });
}

// The start of a symbol that a terminal knowing no emoji sequences, giving each
// character its own width (U+FFFD for what is not printable), fits into `room` cells,
// and the cells it takes there.
struct Fit {
  std::string_view bytes;
  int cells = 0;
};
Fit fit_each(std::string_view symbol, int room) {
  Fit fit;
  std::size_t pos = 0;
  while (pos < symbol.size()) {
    const utf8::Decoded d = utf8::decode(symbol, pos);
    const int width =
        d.valid && !utf8::is_control(d.code_point) ? unicode::char_width(d.code_point) : 1;
    if (fit.cells + width > room) break;
    fit.cells += width;
    pos += d.length;
  }
  fit.bytes = symbol.substr(0, pos);
  return fit;
}

// Appends a symbol past plain ASCII. Symbols are printable and end in no joiner by
// construction; this still refuses any control character or invalid byte, so nothing
// placed in a cell can ever form a terminal sequence, and drops a joiner at the end, so
// no cell can join the next one written.
void append_symbol(std::string& out, std::string_view symbol) {
  symbol = without_trailing_joiners(symbol);
  for (std::size_t pos = 0; pos < symbol.size();) {
    const utf8::Decoded d = utf8::decode(symbol, pos);
    if (d.valid && !utf8::is_control(d.code_point)) {
      out.append(symbol.substr(pos, d.length));
    } else {
      utf8::append(out, utf8::REPLACEMENT);
    }
    pos += d.length;
  }
}

// Appends every cell of `now` that differs from `before`, moving the cursor only where
// the next changed cell does not follow the last one written. Returns true when any
// cell was written.
//
// Terminals count widths past ASCII their own way (emoji sequences above all: one draws
// a family as one glyph, another as three; one paints a character newer than its table
// nowhere), so a glyph past ASCII is never trusted to leave the cursor where the buffer
// says, nor to cover its cells: its cells are blanked first and the next cell is placed
// explicitly. The cells a terminal knowing no sequences would cover are written again,
// so no part of a glyph drawn wider stays behind; at the right edge, a glyph is cut
// before a character that such a terminal could not fit.
// Marks each row of `now` that differs from `before` in `changed`; returns how many do.
int mark_changed_rows(const Buffer& before, const Buffer& now, std::vector<char>& changed) {
  const Rect area = now.area();
  changed.resize(area.height);
  const Cell* old_cell = before.cells().data();
  const Cell* cell = now.cells().data();
  int count = 0;
  for (char& row : changed) {
    row = std::equal(cell, cell + area.width, old_cell, same) ? 0 : 1;
    count += row;
    cell += area.width;
    old_cell += area.width;
  }
  return count;
}

bool append_changes(std::string& out, Style& pen, const Buffer& before, const Buffer& now,
                    const std::vector<char>& changed_rows) {
  const Rect area = now.area();
  const auto& old_cells = before.cells();
  const auto& cells = now.cells();
  // No cell lies at column 65535, so this position never matches one.
  constexpr Position UNKNOWN{0xFFFF, 0xFFFF};
  Position at = UNKNOWN;
  bool wrote = false;
  std::size_t i = 0;
  for (std::uint16_t y = area.y; y < area.bottom(); ++y) {
    if (changed_rows[y - area.y] == 0) {
      i += area.width;
      continue;
    }
    int rewrite_until = 0;
    for (std::uint16_t x = area.x; x < area.right(); ++x, ++i) {
      const Cell& cell = cells[i];
      if (cell.is_continuation()) continue;
      const bool wide = x + 1 < area.right() && cells[i + 1].is_continuation();
      const bool changed = x < rewrite_until || !same(cell, old_cells[i]) ||
                           (wide && !same(cells[i + 1], old_cells[i + 1]));
      if (!changed) continue;
      wrote = true;
      const Position here{x, y};
      const auto columns = static_cast<std::size_t>(wide ? 2 : 1);
      if (at != here) move_to(out, here);
      change_pen(out, pen, cell.style);
      if (is_plain_ascii(cell.symbol)) {
        out += cell.symbol;
        at = Position{static_cast<std::uint16_t>(x + columns), y};
        continue;
      }
      // Blanks, then back over them: a backspace where the cursor moved on, a move at
      // the right edge, where it stays.
      out.append(columns, ' ');
      if (x + columns < area.right()) {
        out.append(columns, '\b');
      } else {
        move_to(out, here);
      }
      // Cut where its characters, drawn one by one, would pass the right edge: some
      // terminals wrap a wide character that does not fit even with autowrap off.
      const Fit fit = fit_each(cell.symbol, area.right() - x);
      append_symbol(out, fit.bytes);
      rewrite_until = std::max(rewrite_until, x + fit.cells);
      at = UNKNOWN;
    }
  }
  return wrote;
}

// Makes the terminal move a band of rows: the pen reset first, so the rows coming in
// are blank without colour, then a scrolling region over the band, lines deleted or
// inserted at its top, and the whole screen given back as the region. Each of the two
// region changes leaves the cursor at the top left.
void append_row_shift(std::string& out, Style& pen, const RowShift& shift) {
  if (pen != Style{}) {
    out += "\x1b[0m";
    pen = {};
  }
  out += "\x1b[";
  append_number(out, shift.top + 1u);
  out += ';';
  append_number(out, shift.bottom + 1u);
  out += 'r';
  move_to(out, {0, shift.top});
  out += "\x1b[";
  append_number(out, static_cast<unsigned>(shift.by > 0 ? shift.by : -shift.by));
  out += shift.by > 0 ? 'M' : 'L';
  out += "\x1b[r";
}

}  // namespace

Status Terminal::draw(const std::function<void(Frame&)>& render) {
  const Result<Size> size = backend_->size();
  if (!size) return fail("Failed to read the terminal size", size.error());
  const Rect area{0, 0, size->width, size->height};
  if (area.area() > MAX_SCREEN_CELLS) {
    return fail("The terminal size " + std::to_string(size->width) + "x" +
                std::to_string(size->height) + " is too large to draw");
  }
  if (area != previous_.area()) needs_clear_ = true;
  if (needs_clear_) {
    previous_.resize(area);
    current_.resize(area);
    changed_rows_.assign(area.height, 1);
  } else {
    current_.reset();
  }

  Frame frame(current_);
  render(frame);

  output_.clear();
  if (needs_clear_) {
    output_ += CLEAR_SCREEN;
    pen_ = {};
    // A terminal moves its cursor when its screen shrinks: where it stands now is
    // unknown until a move sets it.
    if (cursor_) cursor_->position.reset();
  } else {
    // A shift spares at least two rows and brings in one: fewer changed rows need no
    // search, as in an idle frame or a typed key.
    if (mark_changed_rows(previous_, current_, changed_rows_) >= 3) {
      hash_rows(previous_, previous_hashes_);
      hash_rows(current_, current_hashes_);
      if (const RowShift shift =
              find_row_shift(previous_, current_, previous_hashes_, current_hashes_);
          shift.by != 0) {
        append_row_shift(output_, pen_, shift);
        shift_rows(previous_, shift);
        std::fill(changed_rows_.begin() + shift.top, changed_rows_.begin() + shift.bottom + 1, 1);
        if (cursor_) cursor_->position.reset();
      }
    }
  }
  const bool wrote = append_changes(output_, pen_, previous_, current_, changed_rows_);
  if (const auto target = frame.cursor_position()) {
    const bool shown = cursor_ && cursor_->visible;
    if (wrote || !shown || cursor_->position != *target) move_to(output_, *target);
    if (!shown) output_ += SHOW_CURSOR;
    cursor_ = CursorState{true, *target};
  } else {
    if (!cursor_ || cursor_->visible) output_ += HIDE_CURSOR;
    cursor_ = CursorState{false, {}};
  }

  Status sent = output_.empty() ? Status{} : backend_->write(output_);
  if (sent) sent = backend_->flush();
  if (!sent) {
    // What reached the screen is unknown now: start over from a cleared screen.
    invalidate();
    return fail("Failed to draw the frame", sent.error());
  }
  std::swap(previous_, current_);
  needs_clear_ = false;
  return {};
}

void Terminal::invalidate() {
  needs_clear_ = true;
  cursor_.reset();
}

}  // namespace inkra::tui
