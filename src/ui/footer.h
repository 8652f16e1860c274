#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"

namespace inkra::ui {

// Draws the main screen's one-row footer into `area`: the current tab's key hints at
// the left; section, blog switch, the update notice, back and quit at the right.
void draw_footer(tui::Frame& frame, tui::Rect area, const state::App& app);

}  // namespace inkra::ui
