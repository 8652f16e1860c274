/*
 * Forwards cell-width counting, limit included, to the shared Unicode routine.
 */
#include "tui/display_width.h"

#include "base/unicode.h"

namespace inkra::tui {

std::size_t display_width(std::string_view text, std::size_t limit) {
  return unicode::display_width(text, limit);
}

}  // namespace inkra::tui
