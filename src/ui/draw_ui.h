#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"

namespace inkra::ui {

// Draws a screen into `area` of the frame from the record, which it only reads.
using ViewDrawer = void (*)(tui::Frame& frame, tui::Rect area, const state::App& app);

// The views this library dispatches to but cannot define. The editor lives in
// src/editor, which builds on this library, so whoever runs the loop plugs it in:
//   ui::draw_ui(frame, app, {.editor = editor::draw_editor});
// An unset view leaves its area showing the background drawn beneath it.
struct PluggedViews {
  // The Editor screen, given the frame's whole area.
  ViewDrawer editor = nullptr;
};

// Draws one whole frame from the record: the background, the screen `app.screen`
// names, then any open dialog over it. Reads the record only.
void draw_ui(tui::Frame& frame, const state::App& app, const PluggedViews& views = {});

}  // namespace inkra::ui
