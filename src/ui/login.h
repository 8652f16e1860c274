#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"

namespace inkra::ui {

// Draws the sign-in form `app.login_mode` names (e-mail with the optional two-factor
// code, API key, or registration) over `area`, with its focus and error line.
void draw_login(tui::Frame& frame, tui::Rect area, const state::App& app);

}  // namespace inkra::ui
