#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "config/config.h"
#include "state/app.h"

// What sign-in by e-mail and registration do alike once the service has handed out a key.
namespace inkra::app {

// Returns a form's error line: `prefix` followed by the error's outermost text alone.
std::string error_line(std::string_view prefix, const Error& error);

// Saves `config`, then opens the main screen with a client for it (none when the client
// cannot be built) and loads its blogs. When saving fails, App.error := `save_prefix`
// with the failure and nothing else changes, so the received key is dropped.
void start_session(state::App& app, const config::Config& config, std::string_view save_prefix);

}  // namespace inkra::app
