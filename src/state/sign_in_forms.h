#pragma once

#include <span>
#include <string>
#include <utility>

#include "state/app.h"

namespace inkra::state {

// The items of each sign-in form, top to bottom: the order the screen draws them in and
// the focus moves through them. The last item is the form's button.
inline constexpr FormField EMAIL_FORM[] = {FormField::Email, FormField::Password,
                                           FormField::TotpCode, FormField::SignInButton};
inline constexpr FormField EMAIL_FORM_NO_CODE[] = {FormField::Email, FormField::Password,
                                                   FormField::SignInButton};
inline constexpr FormField API_KEY_FORM[] = {FormField::ApiKey, FormField::Server,
                                             FormField::LoginButton};
inline constexpr FormField REGISTER_FORM[] = {FormField::Name, FormField::Email,
                                              FormField::Password, FormField::ConfirmPassword,
                                              FormField::CreateAccountButton};

// The items of the shown form, never empty; the code field only while the service has
// asked for one.
inline std::span<const FormField> sign_in_form(const App& app) {
  switch (app.login_mode) {
    case LoginMode::ApiKey:
      return API_KEY_FORM;
    case LoginMode::Register:
      return REGISTER_FORM;
    case LoginMode::Email:
      break;
  }
  if (app.needs_2fa) return EMAIL_FORM;
  return EMAIL_FORM_NO_CODE;
}

// The text that `field` edits in `app`, or null for a button.
inline const std::string* field_text(const App& app, FormField field) {
  switch (field) {
    case FormField::Email:
      return &app.email;
    case FormField::Password:
      return &app.password;
    case FormField::TotpCode:
      return &app.totp_code;
    case FormField::ApiKey:
      return &app.api_key;
    case FormField::Server:
      return &app.server;
    case FormField::Name:
      return &app.name;
    case FormField::ConfirmPassword:
      return &app.password_confirmation;
    case FormField::SignInButton:
    case FormField::LoginButton:
    case FormField::CreateAccountButton:
      return nullptr;
  }
  return nullptr;
}

inline std::string* field_text(App& app, FormField field) {
  return const_cast<std::string*>(field_text(std::as_const(app), field));
}

}  // namespace inkra::state
