/*
 * Creates an account from the registration form and, when the service accepts it, hands the issued
 * token and the form's server address to start_session. A connection failure, or a refusal reduced
 * to one line by refusal_line, goes to App.error instead, and nothing else in the record changes.
 */
#include "app/register_flow.h"

#include <string>
#include <variant>

#include "api/auth.h"
#include "app/sign_in_session.h"

namespace inkra::app {
namespace {

// The first message of the first field that has one, else the refusal's own message.
std::string refusal_line(const api::RegisterError& refusal) {
  if (refusal.errors) {
    for (const auto& [field, messages] : *refusal.errors) {
      if (!messages.empty()) return messages.front();
    }
  }
  return refusal.message;
}

}  // namespace

void attempt_register(state::App& app) {
  // Clears the previous attempt's message, so a success shows none.
  app.error.reset();
  const std::string server = app.server;
  api::RegisterRequest request{.name = app.name,
                               .email = app.email,
                               .password = app.password,
                               .password_confirmation = app.password_confirmation,
                               .device_name = api::get_device_name()};
  Result<api::RegisterOutcome> outcome = api::register_account(server, std::move(request));
  if (!outcome) {
    app.error = error_line("Connection failed: ", outcome.error());
    return;
  }
  if (const auto* rejected = std::get_if<api::RegisterOutcome::Rejected>(&outcome->value)) {
    app.error = refusal_line(rejected->error);
    return;
  }
  // Read as Success once Rejected has been ruled out above.
  auto& success = std::get<api::RegisterOutcome::Success>(outcome->value);
  start_session(app,
                config::Config{.api_key = std::move(success.response.token), .base_url = server},
                "Account created but failed to save config: ");
}

}  // namespace inkra::app
