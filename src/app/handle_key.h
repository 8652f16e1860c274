#pragma once

#include "state/app.h"
#include "tui/key.h"

namespace inkra::app {

// Applies one key press to the record, every request it starts included: the open
// confirm dialog takes every key, otherwise the handler of App.screen gets it.
void handle_key(state::App& app, tui::KeyCode code, tui::Modifiers modifiers);

}  // namespace inkra::app
