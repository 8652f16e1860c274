#pragma once

#include <optional>
#include <vector>

#include "tui/block.h"
#include "tui/buffer.h"
#include "tui/line.h"
#include "tui/rect.h"
#include "tui/style.h"

namespace inkra::tui {

// Lines of text without wrapping: a line wider than the area is cut at its right edge,
// lines below its last row are not drawn, and a line feed inside a span starts a new
// row. A centred line wider than the area shows its beginning, cut like a left one.
struct Paragraph {
  std::vector<Line> lines = {};
  std::optional<Block> block = std::nullopt;
  // Laid over the whole area before the block and the lines.
  Style style = {};
  // For every line whose own alignment is unset.
  Alignment alignment = Alignment::Left;

  // Draws the paragraph (and its block around it) into `area` of `buffer`.
  void render(Rect area, Buffer& buffer) const;
};

}  // namespace inkra::tui
