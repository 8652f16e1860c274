#pragma once

#include "state/app.h"
#include "tui/key.h"

namespace inkra::app {

// While App.confirm holds a dialog: "y" or "Y" closes it and runs its action, "n", "N"
// or Esc closes it; every other key does nothing. Modifier flags are not looked at.
void handle_confirm_key(state::App& app, tui::KeyCode code, tui::Modifiers modifiers);

}  // namespace inkra::app
