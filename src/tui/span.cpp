/*
 * Counts a span's terminal cells through the shared display-width routine.
 */
#include "tui/span.h"

#include "tui/display_width.h"

namespace inkra::tui {

std::size_t Span::width() const {
  return display_width(content);
}

}  // namespace inkra::tui
