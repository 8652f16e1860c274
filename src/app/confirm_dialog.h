#pragma once

#include "state/app.h"
#include "tui/key.h"

namespace inkra::app {

// While App.confirm holds a dialog: "y" or "Y" closes it and runs its action, "n", "N"
// or Esc closes it; every other key does nothing. Modifier flags are not looked at.
void handle_confirm_key(state::App& app, tui::KeyCode code, tui::Modifiers modifiers);

// Carries out a confirmed action. Delete removes the post from the selected blog and
// reloads the post list; without a client or selected blog, or when the service
// refuses, nothing changes. Publish and Unpublish are the editor's (publish_actions.h).
void run_confirm_action(state::App& app, const state::ConfirmAction& action);

}  // namespace inkra::app
