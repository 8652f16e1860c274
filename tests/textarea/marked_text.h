#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/utf8.h"
#include "textarea/cursor.h"
#include "textarea/text_area.h"
#include "tui/key.h"

// Texts written as one string with line feeds between lines and a '|' where the
// cursor stands, so a case reads like the screen it describes.
namespace inkra::textarea::fixtures {

struct MarkedText {
  std::vector<std::string> lines;
  Cursor cursor;
};

inline MarkedText parse_marked(std::string_view marked) {
  MarkedText text{{""}, {}};
  for (std::size_t pos = 0; pos < marked.size(); ++pos) {
    const char c = marked[pos];
    if (c == '\n') {
      text.lines.emplace_back();
    } else if (c == '|') {
      text.cursor = {text.lines.size() - 1, utf8::char_count(text.lines.back())};
    } else {
      text.lines.back() += c;
    }
  }
  return text;
}

// The area's text with its cursor marked.
inline std::string marked(const TextArea& area) {
  std::string out;
  for (std::size_t row = 0; row < area.lines().size(); ++row) {
    if (row > 0) out += '\n';
    const std::string& line = area.lines()[row];
    if (row != area.cursor().row) {
      out += line;
      continue;
    }
    const std::size_t byte = utf8::byte_offset(line, area.cursor().column);
    out.append(line, 0, byte).append("|").append(line, byte);
  }
  return out;
}

// A text area holding the marked text with its cursor where the mark is, reached by
// ordinary cursor keys so that nothing is in the undo history.
inline TextArea area_from(std::string_view text, TextAreaOptions options = {}) {
  const MarkedText parsed = parse_marked(text);
  TextArea area(parsed.lines, std::move(options));
  for (std::size_t row = 0; row < parsed.cursor.row; ++row) {
    area.input({tui::KeyCode::of(tui::KeyKind::Down)});
  }
  area.input({tui::KeyCode::of(tui::KeyKind::Home)});
  for (std::size_t column = 0; column < parsed.cursor.column; ++column) {
    area.input({tui::KeyCode::of(tui::KeyKind::Right)});
  }
  return area;
}

inline tui::KeyEvent key(tui::KeyKind kind, tui::Modifiers modifiers = tui::Modifiers::None) {
  return {tui::KeyCode::of(kind), modifiers};
}
inline tui::KeyEvent typed(char32_t c) {
  return {tui::KeyCode::character(c)};
}
inline tui::KeyEvent ctrl(char32_t c) {
  return {tui::KeyCode::character(c), tui::Modifiers::Control};
}
inline tui::KeyEvent alt(char32_t c) {
  return {tui::KeyCode::character(c), tui::Modifiers::Alt};
}

}  // namespace inkra::textarea::fixtures
