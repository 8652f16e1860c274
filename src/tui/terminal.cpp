#include "tui/terminal.h"

#include <charconv>
#include <string>
#include <string_view>

#include "base/unicode.h"
#include "base/utf8.h"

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

// The one SGR sequence that turns the terminal's attributes from `pen` into `target`;
// it resets first only when `target` lacks something `pen` has, since no other code
// removes a colour or attribute in one step.
void change_pen(std::string& out, Style& pen, const Style& target) {
  if (pen == target) return;
  out += "\x1b[";
  bool first = true;
  const auto param = [&](std::string_view text) {
    if (!first) out += ';';
    out += text;
    first = false;
  };
  const auto colour = [&](std::string_view lead, Color c) {
    param(lead);
    for (unsigned channel : {c.r, c.g, c.b}) {
      out += ';';
      append_number(out, channel);
    }
  };
  const bool removes = (pen.fg && !target.fg) || (pen.bg && !target.bg) ||
                       (pen.modifiers | target.modifiers) != target.modifiers;
  if (removes) {
    param("0");
    pen = {};
  }
  const auto add = [&](Modifier m, std::string_view code) {
    if (has(target.modifiers, m) && !has(pen.modifiers, m)) param(code);
  };
  add(Modifier::Bold, "1");
  add(Modifier::Italic, "3");
  add(Modifier::Reversed, "7");
  if (target.fg && target.fg != pen.fg) colour("38;2", *target.fg);
  if (target.bg && target.bg != pen.bg) colour("48;2", *target.bg);
  out += 'm';
  pen = target;
}

// Appends a cell's symbol and returns the columns the terminal will advance for it.
// Symbols are printable by construction; this still refuses any control character or
// invalid byte, so nothing placed in a cell can ever form a terminal sequence.
int append_symbol(std::string& out, std::string_view symbol) {
  bool ascii = true;
  for (char ch : symbol) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte >= 0x7F) ascii = false;
  }
  if (ascii) {
    out += symbol;
    return static_cast<int>(symbol.size());
  }
  int width = 0;
  for (std::size_t pos = 0; pos < symbol.size();) {
    const utf8::Decoded d = utf8::decode(symbol, pos);
    const bool safe = d.valid && !utf8::is_control(d.code_point);
    if (safe) {
      out.append(symbol.substr(pos, d.length));
    } else {
      utf8::append(out, utf8::REPLACEMENT);
    }
    width += safe ? unicode::char_width(d.code_point) : 1;
    pos += d.length;
  }
  return width;
}

// Appends every cell of `now` that differs from `before`, moving the cursor only when
// the next changed cell does not follow the last one written. Returns true when any
// cell was written.
bool append_changes(std::string& out, Style& pen, const Buffer& before, const Buffer& now) {
  const Rect area = now.area();
  const auto& old_cells = before.cells();
  const auto& cells = now.cells();
  // No cell lies at column 65535, so this position never matches one.
  constexpr Position UNKNOWN{0xFFFF, 0xFFFF};
  Position at = UNKNOWN;
  bool wrote = false;
  std::size_t i = 0;
  for (std::uint16_t y = area.y; y < area.bottom(); ++y) {
    for (std::uint16_t x = area.x; x < area.right(); ++x, ++i) {
      const Cell& cell = cells[i];
      if (cell.is_continuation()) continue;
      const bool wide = x + 1 < area.right() && cells[i + 1].is_continuation();
      const bool changed = cell != old_cells[i] || (wide && cells[i + 1] != old_cells[i + 1]);
      if (!changed) continue;
      const Position here{x, y};
      if (at != here) move_to(out, here);
      change_pen(out, pen, cell.style);
      const int columns = wide ? 2 : 1;
      // A symbol the terminal would advance differently leaves its position unknown.
      const bool as_laid_out = append_symbol(out, cell.symbol) == columns;
      at = as_laid_out ? Position{static_cast<std::uint16_t>(x + columns), y} : UNKNOWN;
      wrote = true;
    }
  }
  return wrote;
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
  } else {
    current_.reset();
  }

  Frame frame(current_);
  render(frame);

  output_.clear();
  if (needs_clear_) {
    output_ += CLEAR_SCREEN;
    pen_ = {};
  }
  const bool wrote = append_changes(output_, pen_, previous_, current_);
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
    needs_clear_ = true;
    cursor_.reset();
    return fail("Failed to draw the frame", sent.error());
  }
  std::swap(previous_, current_);
  needs_clear_ = false;
  return {};
}

}  // namespace inkra::tui
