#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"

namespace inkra::editor {

// Draws the one-row search bar into `area`: the query with an inverse cell at
// App.search_cursor (a blank past the end) from the first column, and the Next, Prev and
// Close hints ending at the right edge when both parts fit.
void draw_search_bar(tui::Frame& frame, tui::Rect area, const state::App& app);

}  // namespace inkra::editor
