#pragma once

#include "state/app.h"
#include "tui/key.h"

namespace inkra::app {

// Edits the focused field of the Login screen's form, moves the focus along the form's
// cycle, switches between the e-mail and API-key forms (F1), goes back to the welcome
// menu (Esc) and starts the form's flow on Enter when it is filled in or a button is
// focused. Modifier flags are not looked at.
void handle_login_key(state::App& app, tui::KeyCode code, tui::Modifiers modifiers);

}  // namespace inkra::app
