#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"

namespace inkra::editor {

// Draws the Post Info form centred in `area` (the whole frame): the title, slug,
// excerpt and tags fields with the focused one highlighted and the console's cursor
// after its text when it fits, and the form's key hints.
void draw_post_info(tui::Frame& frame, tui::Rect area, const state::App& app);

}  // namespace inkra::editor
