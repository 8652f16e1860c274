#pragma once

#include "state/app.h"
#include "tui/frame.h"

namespace inkra::ui {

// Draws one whole frame from the record: the background, the screen `app.screen`
// names, then any open dialog over it. Reads the record only.
void draw_ui(tui::Frame& frame, const state::App& app);

}  // namespace inkra::ui
