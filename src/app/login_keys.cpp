/*
 * Handles keys on the Login screen's three forms. Typing and erasing act on whatever string
 * state::field_text gives for the focused field, and do nothing when it gives none. Focus moves
 * along the cycle that state::sign_in_form returns for the current mode. Enter leads into the
 * login or register flow, and F1 or Esc only reset parts of the form state.
 */
#include "app/login_keys.h"

#include <span>
#include <string>

#include "app/login_flow.h"
#include "app/register_flow.h"
#include "base/utf8.h"
#include "state/sign_in_forms.h"

namespace inkra::app {
namespace {

using state::App;
using state::FormField;
using state::LoginMode;

// The two-factor field accepts only ASCII digits and stops at six characters, counted as code
// points by utf8::char_count.
constexpr std::size_t MAX_TOTP_DIGITS = 6;

// Moves the focus `step` items along the cycle (1 forward, cycle length - 1 back); a
// focus outside the cycle stays.
void move_focus(App& app, std::size_t step) {
  const std::span<const FormField> cycle = state::sign_in_form(app);
  for (std::size_t i = 0; i < cycle.size(); ++i) {
    if (cycle[i] == app.focus) {
      // The modulo wraps the cycle: with four items, a step of 3 from index 0 lands on index 3,
      // which is the same as one step back.
      app.focus = cycle[(i + step) % cycle.size()];
      return;
    }
  }
}

void type_character(App& app, char32_t c) {
  std::string* text = state::field_text(app, app.focus);
  if (text == nullptr) return;
  if (app.focus == FormField::TotpCode &&
      (c < U'0' || c > U'9' || utf8::char_count(*text) >= MAX_TOTP_DIGITS)) {
    return;
  }
  utf8::append(*text, c);
}

void erase_character(App& app) {
  if (std::string* text = state::field_text(app, app.focus)) utf8::pop_back(*text);
}

void submit(App& app) {
  switch (app.login_mode) {
    case LoginMode::Email:
      // Enter submits either from the button, or from any field once every required field is
      // filled; otherwise nothing is sent.
      if (app.focus == FormField::SignInButton || (!app.email.empty() && !app.password.empty())) {
        attempt_login(app);
      }
      return;
    case LoginMode::ApiKey:
      if (app.focus == FormField::LoginButton || !app.api_key.empty()) attempt_login(app);
      return;
    case LoginMode::Register:
      if (app.focus == FormField::CreateAccountButton ||
          (!app.name.empty() && !app.email.empty() && !app.password.empty() &&
           !app.password_confirmation.empty())) {
        attempt_register(app);
      }
      return;
  }
}

// F1 toggles only between the e-mail and API-key forms, and from Register it goes to e-mail.
// Resetting needs_2fa means the form that opens starts without the code step.
void switch_sign_in_form(App& app) {
  app.error.reset();
  app.needs_2fa = false;
  if (app.login_mode == LoginMode::Email) {
    app.login_mode = LoginMode::ApiKey;
    app.focus = FormField::ApiKey;
  } else {
    app.login_mode = LoginMode::Email;
    app.focus = FormField::Email;
  }
}

// Clears only the registration-only fields, so the e-mail and password stay filled for the next
// visit.
void back_to_welcome(App& app) {
  app.error.reset();
  app.name.clear();
  app.password_confirmation.clear();
  app.needs_2fa = false;
  app.screen = state::Screen::Welcome;
}

}  // namespace

void handle_login_key(App& app, tui::KeyCode code, tui::Modifiers) {
  switch (code.kind) {
    case tui::KeyKind::Char:
      type_character(app, code.ch);
      return;
    case tui::KeyKind::Backspace:
      erase_character(app);
      return;
    case tui::KeyKind::Enter:
      submit(app);
      return;
    case tui::KeyKind::Down:
    case tui::KeyKind::Tab:
      move_focus(app, 1);
      return;
    case tui::KeyKind::Up:
    case tui::KeyKind::BackTab:
      move_focus(app, state::sign_in_form(app).size() - 1);
      return;
    case tui::KeyKind::F:
      if (code.number == 1) switch_sign_in_form(app);
      return;
    case tui::KeyKind::Esc:
      back_to_welcome(app);
      return;
    default:
      return;
  }
}

}  // namespace inkra::app
