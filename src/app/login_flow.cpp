/*
 * Provides two sign-in paths that both end with an API client and the main screen. The e-mail path
 * posts the credentials and hands the returned token and server to start_session. The key path
 * builds a client itself, proves the key with a blog list, saves the config and only then fills
 * App. attempt_login clears the old error before either path runs.
 */
#include "app/login_flow.h"

#include <optional>
#include <string>
#include <variant>

#include "api/auth.h"
#include "app/loaders.h"
#include "app/sign_in_session.h"
#include "config/config_file.h"

namespace inkra::app {
namespace {

constexpr std::string_view SAVE_FAILED = "Login OK but failed to save config: ";

void login_by_email(state::App& app) {
  // The server is copied before the request is built, so the same address goes into both the login
  // call and the saved config.
  const std::string server = app.server;
  std::optional<std::string> totp_code;
  // The code is sent only once the service has asked for it and the field holds text; otherwise
  // the request carries no code.
  if (app.needs_2fa && !app.totp_code.empty()) totp_code = app.totp_code;
  api::LoginRequest request{.email = app.email,
                            .password = app.password,
                            .device_name = api::get_device_name(),
                            .totp_code = std::move(totp_code)};
  Result<api::LoginOutcome> outcome = api::login(server, std::move(request));
  if (!outcome) {
    app.error = error_line("Connection failed: ", outcome.error());
    return;
  }
  // A rejection that asks for two-factor sets no error and moves focus to the code field, so the
  // next Enter retries with the e-mail, password and code.
  if (auto* rejected = std::get_if<api::LoginOutcome::Rejected>(&outcome->value)) {
    if (rejected->error.two_factor_required) {
      app.needs_2fa = true;
      app.focus = state::FormField::TotpCode;
    } else {
      app.error = std::move(rejected->error.message);
    }
    return;
  }
  auto& success = std::get<api::LoginOutcome::Success>(outcome->value);
  start_session(app,
                config::Config{.api_key = std::move(success.response.token), .base_url = server},
                SAVE_FAILED);
}

void login_by_api_key(state::App& app) {
  const config::Config config{.api_key = app.api_key, .base_url = app.server};
  Result<api::ApiClient> client = api::ApiClient::create(config);
  if (!client) {
    app.error = error_line("Failed to create client: ", client.error());
    return;
  }
  Result<api::PaginatedResponse<api::Blog>> blogs = client->list_blogs(1);
  if (!blogs) {
    app.error = error_line("Authentication failed: ", blogs.error());
    return;
  }
  // The key is saved before App.client is set, so a failed save returns with the user still on the
  // Login screen and no client.
  if (const Status saved = config::save_config(config); !saved) {
    app.error = error_line(SAVE_FAILED, saved.error());
    return;
  }
  app.client.emplace(std::move(*client));
  app.blogs = std::move(blogs->data);
  app.error.reset();
  app.screen = state::Screen::Main;
  if (!app.blogs.empty()) refresh_posts_and_tags(app);
}

}  // namespace

void attempt_login(state::App& app) {
  app.error.reset();
  switch (app.login_mode) {
    case state::LoginMode::Email:
      login_by_email(app);
      return;
    case state::LoginMode::ApiKey:
      login_by_api_key(app);
      return;
    case state::LoginMode::Register:
      // The registration form has its own flow, attempt_register.
      return;
  }
}

}  // namespace inkra::app
