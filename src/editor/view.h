#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"

namespace inkra::editor {

// Draws the Editor screen into `area` from the record: header with the title and the
// status badge, a rule, the text area, the search bar while it is open, the status bar,
// and the Post Info form or the help page over them when open. The text area keeps the
// scroll position this drawing gives it.
void draw_editor(tui::Frame& frame, tui::Rect area, const state::App& app);

}  // namespace inkra::editor
