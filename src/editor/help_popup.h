#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"

namespace inkra::editor {

// Draws the Keyboard Shortcuts page centred in `area` (the whole frame): the editing
// keys and the editor's actions, one per line.
void draw_help(tui::Frame& frame, tui::Rect area, const state::App& app);

}  // namespace inkra::editor
