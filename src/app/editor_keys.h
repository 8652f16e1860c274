#pragma once

#include "state/app.h"
#include "tui/key.h"

namespace inkra::app {

// The Editor screen's keys: the open overlay (post-info form, help page or search bar)
// takes them first; with none open, F1, F2, F5, F6, F10, Esc, F12 and Control+F act and
// every other key goes to the text area and marks the post modified. Never fails.
void handle_editor_key(state::App& app, tui::KeyCode code, tui::Modifiers modifiers);

}  // namespace inkra::app
