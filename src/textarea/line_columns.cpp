#include "textarea/line_columns.h"

#include "base/unicode.h"
#include "base/utf8.h"

namespace inkra::textarea {

std::size_t cell_width(char32_t c, std::size_t at, std::size_t tab_width) {
  if (c == U'\t') return tab_width - at % tab_width;
  return static_cast<std::size_t>(unicode::char_width(c));
}

std::size_t display_column(std::string_view line, std::size_t column, std::size_t tab_width) {
  std::size_t cells = 0;
  std::size_t pos = 0;
  for (std::size_t index = 0; index < column && pos < line.size(); ++index) {
    const utf8::Decoded d = utf8::decode(line, pos);
    cells += cell_width(d.code_point, cells, tab_width);
    pos += d.length;
  }
  return cells;
}

}  // namespace inkra::textarea
