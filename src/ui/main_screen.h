#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"

namespace inkra::ui {

// Draws the main screen over `area`: header, the body of `app.tab` (posts, tags or
// statistics) and the footer.
void draw_main_screen(tui::Frame& frame, tui::Rect area, const state::App& app);

}  // namespace inkra::ui
