#pragma once

#include <optional>

#include "tui/borders.h"
#include "tui/buffer.h"
#include "tui/line.h"
#include "tui/rect.h"
#include "tui/style.h"

namespace inkra::tui {

// A box around other content: borders in the plain line set, a title in the top row,
// and padding. Drawing lays `style` over the whole area first, then `border_style` over
// the border cells, then draws the title with `title_style` under the title's own
// styles (a span's own colours win).
struct Block {
  Borders borders = Borders::None;
  // Drawn in the top row, starting right of the top-left corner and cut before the
  // top-right one; left unless the line's alignment or `title_alignment` centres it.
  std::optional<Line> title = std::nullopt;
  Alignment title_alignment = Alignment::Left;
  Style title_style = {};
  Style border_style = {};
  Style style = {};
  Padding padding = {};

  // The area less the borders and the padding, each size stopping at 0.
  Rect inner(Rect area) const;
  // Draws the block into the part of `area` inside `buffer`.
  void render(Rect area, Buffer& buffer) const;
};

}  // namespace inkra::tui
