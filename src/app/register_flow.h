#pragma once

#include "state/app.h"

namespace inkra::app {

// Creates an account from the registration form as typed. On success saves the key
// and address, sets App.client, opens the main screen and loads it; otherwise App.error
// holds the reason, the service's first field message when it gives one.
void attempt_register(state::App& app);

}  // namespace inkra::app
