#pragma once

#include "state/app.h"

namespace inkra::app {

// Signs in from the Login screen by App.login_mode: by e-mail (with the two-factor code
// once the service asked for one) or by proving the typed API key with a list of blogs.
// On success saves the key and address, sets App.client, opens the main screen and
// loads it; otherwise App.error holds the reason (none when a code is asked for).
void attempt_login(state::App& app);

}  // namespace inkra::app
