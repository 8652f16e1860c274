/*
 * Counts a character's screen cells; a tab starting at column 5 with width 4 takes 3.
 */
#include "textarea/line_columns.h"

#include "base/unicode.h"

namespace inkra::textarea {

std::size_t cell_width(char32_t c, std::size_t at, std::size_t tab_width) {
  if (c == U'\t') return tab_width - at % tab_width;
  return static_cast<std::size_t>(unicode::char_width(c));
}

}  // namespace inkra::textarea
