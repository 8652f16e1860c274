#pragma once

#include "tui/buffer.h"
#include "tui/rect.h"

namespace inkra::tui {

// Resets every cell of its area to a blank without style; popups draw it first so
// nothing of the screen below shows through.
struct Clear {
  // Blanks the part of `area` inside `buffer`.
  void render(Rect area, Buffer& buffer) const;
};

}  // namespace inkra::tui
