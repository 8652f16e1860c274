#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/runtime.h"
#include "base/error.h"
#include "state/app.h"
#include "tui/input_event_source.h"
#include "tui/terminal.h"

namespace inkra::app {

// The background look for a newer release: its version text, or none.
using UpdateCheck = std::function<std::optional<std::string>()>;

// The whole interactive run: starts from the configuration file, hands `check` to the
// runtime, then draws a frame, waits up to 100 ms for input and handles each key press
// until a key clears the running flag. Fails with the terminal's or the input's error,
// as it came; never waits for the check.
Status run_app(tui::Terminal& terminal, tui::EventSource& events, Runtime& runtime,
               UpdateCheck check);

}  // namespace inkra::app
