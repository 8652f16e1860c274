#include "tui/display_width.h"

#include "base/unicode.h"

namespace inkra::tui {

std::size_t display_width(std::string_view text) {
  return unicode::display_width(text);
}

}  // namespace inkra::tui
