#include "platform/console_guard.h"

#include "platform/console.h"

namespace inkra::platform {

ConsoleGuard::~ConsoleGuard() {
  (void)restore_console();
}

Status ConsoleGuard::enter_full_screen() {
  for (const auto step : {enable_raw_mode, enter_alternate_screen, enable_mouse_capture,
                          hide_cursor, disable_autowrap}) {
    if (auto done = step(); !done) {
      // The step's own failure is the one to report; the undo does all it can.
      (void)restore_console();
      return done;
    }
  }
  return {};
}

Status ConsoleGuard::restore() {
  return restore_console();
}

}  // namespace inkra::platform
