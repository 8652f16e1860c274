#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"

namespace inkra::editor {

// Draws the editor's one-row status bar into `area` as a key-hint row: the editor's
// keys on the left (F6 only with an open post), and on the right the modified mark,
// the word count, the cursor's line and column and the Esc hint.
void draw_editor_status_bar(tui::Frame& frame, tui::Rect area, const state::App& app);

}  // namespace inkra::editor
