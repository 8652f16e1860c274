/*
 * Sends each key press to exactly one handler, chosen first by whether a confirm dialog is open
 * and then by the current screen.
 */
#include "app/handle_key.h"

#include "app/confirm_dialog.h"
#include "app/editor_keys.h"
#include "app/login_keys.h"
#include "app/main_keys.h"
#include "app/welcome_keys.h"

namespace inkra::app {

void handle_key(state::App& app, tui::KeyCode code, tui::Modifiers modifiers) {
  // Checked before the screen, so while App.confirm is set no screen handler receives any key.
  if (app.confirm) {
    handle_confirm_key(app, code, modifiers);
    return;
  }
  switch (app.screen) {
    case state::Screen::Welcome:
      handle_welcome_key(app, code, modifiers);
      return;
    case state::Screen::Login:
      handle_login_key(app, code, modifiers);
      return;
    case state::Screen::Main:
      handle_main_key(app, code, modifiers);
      return;
    case state::Screen::Editor:
      handle_editor_key(app, code, modifiers);
      return;
  }
}

}  // namespace inkra::app
