/*
 * Adds up the cells of the line's spans, giving each span only the room still left below the
 * limit.
 */
#include "tui/line.h"

#include "tui/display_width.h"

namespace inkra::tui {

std::size_t Line::width(std::size_t limit) const {
  std::size_t total = 0;
  for (const Span& span : spans) {
    if (total >= limit) break;
    total += display_width(span.content, limit - total);
  }
  return total;
}

}  // namespace inkra::tui
