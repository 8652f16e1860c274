#include "ui/login.h"

#include <string>
#include <string_view>
#include <vector>

#include "tui/layout.h"
#include "ui/card.h"
#include "ui/input_field.h"
#include "ui/palette.h"

namespace inkra::ui {
namespace {

using state::FormField;
using state::LoginMode;

struct Input {
  std::string_view title;
  const std::string& value;
  FormField field;
  bool masked;
};

// Everything that differs between the three forms.
struct Form {
  std::string_view subtitle;
  std::vector<Input> inputs;
  std::string_view button;
  FormField button_field;
  std::string_view hint;
  // Shown in the error line while there is no error.
  std::string_view reminder;
};

Form form_of(const state::App& app) {
  switch (app.login_mode) {
    case LoginMode::ApiKey:
      return {.subtitle = "Enter your API key to continue",
              .inputs = {{" API Key ", app.api_key, FormField::ApiKey, true},
                         {" Server ", app.server, FormField::Server, false}},
              .button = " Login ",
              .button_field = FormField::LoginButton,
              .hint = "F1: sign in with email instead  \u00B7  Esc: quit",
              .reminder = {}};
    case LoginMode::Register:
      return {.subtitle = "Create an account",
              .inputs = {{" Name ", app.name, FormField::Name, false},
                         {" Email ", app.email, FormField::Email, false},
                         {" Password ", app.password, FormField::Password, true},
                         {" Confirm Password ", app.password_confirmation,
                          FormField::ConfirmPassword, true}},
              .button = " Create Account ",
              .button_field = FormField::CreateAccountButton,
              .hint = "Esc: go back",
              .reminder = "Password: 8+ chars, upper, lower, number & symbol"};
    case LoginMode::Email:
      break;
  }
  Form form{.subtitle = app.needs_2fa ? "Enter your two-factor authentication code"
                                      : "Sign in with your email and password",
            .inputs = {{" Email ", app.email, FormField::Email, false},
                       {" Password ", app.password, FormField::Password, true}},
            .button = " Sign in ",
            .button_field = FormField::SignInButton,
            .hint = "F1: use API key instead  \u00B7  Esc: quit",
            .reminder = {}};
  if (app.needs_2fa)
    form.inputs.push_back({" 2FA Code ", app.totp_code, FormField::TotpCode, false});
  return form;
}

std::uint16_t card_height(const state::App& app) {
  if (app.login_mode == LoginMode::Register) return 22;
  return app.needs_2fa ? 20 : 18;
}

tui::Span button_span(const Form& form, FormField focus) {
  std::string text(form.button);
  if (focus == form.button_field) {
    return {std::move(text), {.fg = BG, .bg = ACCENT, .modifiers = tui::Modifier::Bold}};
  }
  return {std::move(text), {.fg = MUTED}};
}

}  // namespace

void draw_login(tui::Frame& frame, tui::Rect area, const state::App& app) {
  const Form form = form_of(app);
  const tui::Rect card = draw_card_background(frame, area, card_height(app));

  std::vector<tui::Constraint> rows{tui::Length(3), tui::Length(1), tui::Length(1)};
  rows.insert(rows.end(), form.inputs.size(), tui::Length(3));
  rows.insert(rows.end(), 5, tui::Length(1));
  rows.push_back(tui::Min(0));
  const std::vector<tui::Rect> parts = tui::Layout::vertical(std::move(rows)).split(card);

  draw_banner(frame, parts[0]);
  draw_centered_span(frame, parts[1], {std::string(form.subtitle), {.fg = MUTED}});
  for (std::size_t i = 0; i < form.inputs.size(); ++i) {
    const Input& input = form.inputs[i];
    draw_input_field(frame, input.title, input.value, app.focus == input.field, input.masked,
                     parts[3 + i]);
  }
  const std::size_t button = 4 + form.inputs.size();
  draw_centered_span(frame, parts[button], button_span(form, app.focus));
  if (app.error) {
    draw_centered_span(frame, parts[button + 2], {*app.error, {.fg = RED}});
  } else if (!form.reminder.empty()) {
    draw_centered_span(frame, parts[button + 2], {std::string(form.reminder), {.fg = MUTED}});
  }
  draw_centered_span(frame, parts[button + 3], {std::string(form.hint), {.fg = MUTED}});
}

}  // namespace inkra::ui
