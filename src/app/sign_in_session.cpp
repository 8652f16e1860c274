/*
 * The shared last step of sign-in and registration: saving the key, then opening the main screen.
 */
#include "app/sign_in_session.h"

#include "app/loaders.h"
#include "config/config_file.h"

namespace inkra::app {

std::string error_line(std::string_view prefix, const Error& error) {
  return std::string(prefix) + error.message();
}

void start_session(state::App& app, const config::Config& config, std::string_view save_prefix) {
  if (const Status saved = config::save_config(config); !saved) {
    app.error = error_line(save_prefix, saved.error());
    return;
  }
  Result<api::ApiClient> client = api::ApiClient::create(config);
  // The old client is cleared first, so a config the client cannot be built from leaves none
  // rather than a stale one.
  app.client.reset();
  if (client) app.client.emplace(std::move(*client));
  app.screen = state::Screen::Main;
  load_blogs(app);
}

}  // namespace inkra::app
