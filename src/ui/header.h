#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"

namespace inkra::ui {

// Draws the main screen's 8-row header into `area`: the brand with the selected blog's
// name at the right, the tagline, the tab chips with `app.tab` lit, and a rule.
void draw_header(tui::Frame& frame, tui::Rect area, const state::App& app);

}  // namespace inkra::ui
