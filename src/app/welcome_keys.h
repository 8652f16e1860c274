#pragma once

#include "state/app.h"
#include "tui/key.h"

namespace inkra::app {

// Moves through the welcome menu (Up, Down), opens the chosen form (Enter) or ends the
// run (Esc); every other key does nothing.
void handle_welcome_key(state::App& app, tui::KeyCode code, tui::Modifiers modifiers);

}  // namespace inkra::app
