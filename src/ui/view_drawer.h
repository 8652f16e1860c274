#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"

namespace inkra::ui {

// Draws a screen, or a part of one, into `area` of the frame from the record, which it
// only reads. Views that live outside this library take this form to be plugged in.
using ViewDrawer = void (*)(tui::Frame& frame, tui::Rect area, const state::App& app);

}  // namespace inkra::ui
