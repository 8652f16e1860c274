/*
 * Draws the sign-in card for the login mode the record holds. The focusable items come from
 * state::sign_in_form, whose last item is used as the submit button and every earlier item as a
 * text input. The texts that differ by mode come from form_of and the card height from
 * card_height. A vertical layout sized to the number of inputs places banner, subtitle, inputs,
 * button, error or reminder and hints, and focus shows wherever app.focus equals an item.
 */
#include "ui/login.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/sign_in_forms.h"
#include "tui/layout.h"
#include "ui/card.h"
#include "ui/input_field.h"
#include "ui/palette.h"

namespace inkra::ui {
namespace {

using state::FormField;
using state::LoginMode;

// How a text field of the forms shows.
struct InputLook {
  std::string_view title;
  bool masked;
};

InputLook look_of(FormField field) {
  switch (field) {
    case FormField::Email:
      return {" Email ", false};
    case FormField::Password:
      return {" Password ", true};
    case FormField::TotpCode:
      return {" 2FA Code ", false};
    case FormField::ApiKey:
      return {" API Key ", true};
    case FormField::Server:
      return {" Server ", false};
    case FormField::Name:
      return {" Name ", false};
    case FormField::ConfirmPassword:
      return {" Confirm Password ", true};
    case FormField::SignInButton:
    case FormField::LoginButton:
    case FormField::CreateAccountButton:
      break;
  }
  // Button fields are never drawn as inputs; they get an empty title and no masking.
  return {};
}

// The texts that differ between the three forms; their items come from the record.
struct Form {
  std::string_view subtitle;
  std::string_view button;
  std::string_view hint;
  // Shown in the error line while there is no error.
  std::string_view reminder;
};

Form form_of(const state::App& app) {
  switch (app.login_mode) {
    case LoginMode::ApiKey:
      return {.subtitle = "Enter your API key to continue",
              .button = " Login ",
              .hint = "F1: sign in with email instead  \u00B7  Esc: quit",
              .reminder = {}};
    case LoginMode::Register:
      return {.subtitle = "Create an account",
              .button = " Create Account ",
              .hint = "Esc: go back",
              .reminder = "Password: 8+ chars, upper, lower, number & symbol"};
    case LoginMode::Email:
      break;
  }
  // The e-mail form is the fallback after the switch, and its subtitle changes once a two-factor
  // code is required.
  return {.subtitle = app.needs_2fa ? "Enter your two-factor authentication code"
                                    : "Sign in with your email and password",
          .button = " Sign in ",
          .hint = "F1: use API key instead  \u00B7  Esc: quit",
          .reminder = {}};
}

std::uint16_t card_height(const state::App& app) {
  if (app.login_mode == LoginMode::Register) return 22;
  return app.needs_2fa ? 20 : 18;
}

tui::Span button_span(const Form& form, bool focused) {
  std::string text(form.button);
  if (focused) {
    return {std::move(text), {.fg = BG, .bg = ACCENT, .modifiers = tui::Modifier::Bold}};
  }
  return {std::move(text), {.fg = MUTED}};
}

}  // namespace

void draw_login(tui::Frame& frame, tui::Rect area, const state::App& app) {
  const Form form = form_of(app);
  const std::span<const FormField> items = state::sign_in_form(app);
  // Every item but the last is an input, so sign_in_form must never return an empty list, or
  // size() − 1 would wrap.
  const std::span<const FormField> inputs = items.first(items.size() - 1);
  const tui::Rect card = draw_card_background(frame, area, card_height(app));

  // Banner, subtitle and a gap; a bordered row per input; five rows for the button, the
  // error or reminder and the hints; the rest. Sized at once: growing the list by inserts
  // draws a false out-of-bounds warning from GCC 12 at -O3.
  std::vector<tui::Constraint> rows(3 + inputs.size() + 5 + 1, tui::Length(1));
  rows.front() = tui::Length(3);
  std::fill_n(rows.begin() + 3, inputs.size(), tui::Length(3));
  rows.back() = tui::Min(0);
  const std::vector<tui::Rect> parts = tui::Layout::vertical(std::move(rows)).split(card);

  draw_banner(frame, parts[0]);
  draw_centered_span(frame, parts[1], {std::string(form.subtitle), {.fg = MUTED}});
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const InputLook look = look_of(inputs[i]);
    // field_text is dereferenced unchecked, so every input item must have text in the record.
    draw_input_field(frame, look.title, *state::field_text(app, inputs[i]), app.focus == inputs[i],
                     look.masked, parts[3 + i]);
  }
  // Example with two inputs: parts 0–2 are banner, subtitle and gap, 3–4 the inputs, 5 a blank
  // row, 6 the button, 7 blank, 8 the error line, 9 the hints and 10 the rest.
  const std::size_t button = 4 + inputs.size();
  // The button is lit when focus is on the last item.
  draw_centered_span(frame, parts[button], button_span(form, app.focus == items.back()));
  // An error takes the reminder's row, so the two never show together.
  if (app.error) {
    draw_centered_span(frame, parts[button + 2], {*app.error, {.fg = RED}});
  } else if (!form.reminder.empty()) {
    draw_centered_span(frame, parts[button + 2], {std::string(form.reminder), {.fg = MUTED}});
  }
  draw_centered_span(frame, parts[button + 3], {std::string(form.hint), {.fg = MUTED}});
}

}  // namespace inkra::ui
