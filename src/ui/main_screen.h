#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"
#include "ui/view_drawer.h"

namespace inkra::ui {

// Draws the main screen over `area`: header, the body of `app.tab` and the footer. The
// Stats tab's body is `stats_tab`'s to draw, given the body's content area; without it
// that body stays an empty panel.
void draw_main_screen(tui::Frame& frame, tui::Rect area, const state::App& app,
                      ViewDrawer stats_tab = nullptr);

}  // namespace inkra::ui
