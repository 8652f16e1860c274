#include "tui/line.h"

namespace inkra::tui {

std::size_t Line::width() const {
  std::size_t total = 0;
  for (const Span& span : spans) total += span.width();
  return total;
}

}  // namespace inkra::tui
