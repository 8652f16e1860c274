#pragma once

#include <signal.h>
#include <termios.h>

#include "base/error.h"

// What the console functions have switched on, kept where a signal handler can read it.
namespace inkra::platform::detail {

struct ConsoleState {
  volatile sig_atomic_t input_fd = 0;
  volatile sig_atomic_t output_fd = 1;
  volatile sig_atomic_t raw_mode = 0;
  volatile sig_atomic_t alternate_screen = 0;
  volatile sig_atomic_t mouse_capture = 0;
  volatile sig_atomic_t cursor_hidden = 0;
  termios saved{};  // the input's settings from before raw mode; valid while raw_mode
};

// The one console state of the process.
extern ConsoleState console_state;

// Installs, once, the handlers that put the console back when SIGTERM, SIGHUP or SIGQUIT
// ends the program; later calls do nothing.
Status arm_console_signal_restore();

}  // namespace inkra::platform::detail
