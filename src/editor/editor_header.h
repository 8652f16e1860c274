#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"

namespace inkra::editor {

// Returns the title as the header shows it in `max_bytes` bytes: whole when it fits or
// when max_bytes is below 4, else its longest beginning of at most max_bytes − 1 bytes
// that ends between two characters, followed by an ellipsis.
std::string header_title(std::string_view title, std::size_t max_bytes);

// Draws the two-row editor header into `area`: the brand, the title (or "New Post" with
// its hint) and the post's status badge at the right edge, on the second row.
void draw_editor_header(tui::Frame& frame, tui::Rect area, const state::App& app);

}  // namespace inkra::editor
