/*
 * Blanks an area through Buffer::reset, which also blanks the cut halves of wide characters.
 */
#include "tui/clear.h"

namespace inkra::tui {

void Clear::render(Rect area, Buffer& buffer) const {
  buffer.reset(area);
}

}  // namespace inkra::tui
