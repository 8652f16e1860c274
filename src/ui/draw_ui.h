#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "ui/view_drawer.h"

namespace inkra::ui {

// The views this library draws by name but does not define: the editor lives in
// src/editor, which builds on this library, and the statistics tab's body is written
// separately. Whoever runs the loop plugs them in, e.g.
//   ui::draw_ui(frame, app, {.editor = editor::draw_editor, .stats_tab = ui::draw_stats});
// An unset view leaves its area showing the background drawn beneath it.
struct PluggedViews {
  // The Editor screen, given the frame's whole area.
  ViewDrawer editor = nullptr;
  // The body of the main screen's Stats tab, given the body's content area (the body
  // frame's padding already taken off).
  ViewDrawer stats_tab = nullptr;
};

// Draws one whole frame from the record: the background, the screen `app.screen`
// names, then any open dialog over it. Reads the record only.
void draw_ui(tui::Frame& frame, const state::App& app, const PluggedViews& views = {});

}  // namespace inkra::ui
