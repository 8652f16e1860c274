/*
 * Drives the welcome menu: Up and Down move App.welcome_index within the WELCOME_ROWS rows, and
 * Enter looks the index up in MENU_ROWS to choose the login form and its first focused field.
 */
#include "app/welcome_keys.h"

namespace inkra::app {
namespace {

using state::FormField;
using state::LoginMode;

struct MenuRow {
  LoginMode mode;
  FormField focus;
};

// The form and first field each welcome row opens, in row order.
constexpr MenuRow MENU_ROWS[state::WELCOME_ROWS] = {
    {LoginMode::Email, FormField::Email},
    {LoginMode::ApiKey, FormField::ApiKey},
    {LoginMode::Register, FormField::Name},
};

void open_chosen_form(state::App& app) {
  // An index at or past WELCOME_ROWS opens nothing rather than reading past MENU_ROWS.
  if (app.welcome_index >= state::WELCOME_ROWS) return;
  app.error.reset();
  app.login_mode = MENU_ROWS[app.welcome_index].mode;
  app.focus = MENU_ROWS[app.welcome_index].focus;
  app.screen = state::Screen::Login;
}

}  // namespace

void handle_welcome_key(state::App& app, tui::KeyCode code, tui::Modifiers) {
  switch (code.kind) {
    case tui::KeyKind::Up:
      if (app.welcome_index > 0) --app.welcome_index;
      return;
    case tui::KeyKind::Down:
      // Written as index + 1 < rows, so the index stops at the bottom row.
      if (app.welcome_index + 1 < state::WELCOME_ROWS) ++app.welcome_index;
      return;
    case tui::KeyKind::Enter:
      open_chosen_form(app);
      return;
    case tui::KeyKind::Esc:
      app.running = false;
      return;
    default:
      return;
  }
}

}  // namespace inkra::app
