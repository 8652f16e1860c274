#pragma once

#include "state/app.h"
#include "tui/key.h"

namespace inkra::app {

// The main screen's keys: hands them to the blog selector or the New Blog dialog when
// one is open, else acts by App.tab (selection, pages, tabs, reloads, publishing, the
// delete dialog, the popups, quitting). No key fails on an empty list.
void handle_main_key(state::App& app, tui::KeyCode code, tui::Modifiers modifiers);

}  // namespace inkra::app
