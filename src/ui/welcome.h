#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"

namespace inkra::ui {

// Draws the welcome menu (sign in by e-mail, by API key, or register) over `area`,
// marking the row `app.welcome_index`.
void draw_welcome(tui::Frame& frame, tui::Rect area, const state::App& app);

}  // namespace inkra::ui
