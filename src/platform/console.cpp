/*
 * Implements the console functions over the shared console_state. Each switch goes through
 * switch_to, which arms the signal handlers before anything goes on. It then lets switch_step
 * change and record the step, and turns the resulting errno into a Status with a step-specific
 * message. Raw mode's settings are built here before the switch.
 */
#include "platform/console.h"

#include <sys/ioctl.h>
#include <termios.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/console_state.h"

namespace inkra::platform {

namespace {

using detail::console_state;
using detail::ConsoleStep;

Error system_error(int error_number) {
  return Error(std::strerror(error_number));
}

// What a step's failure says, switching on or off.
const char* failure_text(ConsoleStep step, bool on) {
  switch (step) {
    case ConsoleStep::RawMode:
      // The text names the action, not the step: CursorHidden switched off reads "Failed to show
      // the cursor".
      return on ? "Failed to enable raw mode" : "Failed to disable raw mode";
    case ConsoleStep::AlternateScreen:
      return on ? "Failed to enter the alternate screen" : "Failed to leave the alternate screen";
    case ConsoleStep::MouseCapture:
      return on ? "Failed to enable mouse capture" : "Failed to disable mouse capture";
    case ConsoleStep::CursorHidden:
      return on ? "Failed to hide the cursor" : "Failed to show the cursor";
    case ConsoleStep::AutowrapOff:
      return on ? "Failed to disable autowrap" : "Failed to enable autowrap";
  }
  return "";
}

Status step_status(ConsoleStep step, bool on, int error_number) {
  if (error_number == 0) return {};
  return fail(failure_text(step, on), system_error(error_number));
}

// Switches a step, arming the signal handlers first whenever something goes on.
Status switch_to(ConsoleStep step, bool on) {
  if (on) {
    // Arming first means a signal arriving right after the step goes on still gets it undone; if
    // arming fails, the step is left alone.
    if (auto armed = detail::arm_console_signal_restore(); !armed) {
      return fail(failure_text(step, on), std::move(armed.error()));
    }
  }
  return step_status(step, on, detail::switch_step(step, on));
}

bool is_on(ConsoleStep step) {
  return console_state.on[static_cast<std::size_t>(step)];
}

}  // namespace

void set_console_fds(ConsoleFds fds) {
  console_state.input_fd = fds.input;
  console_state.output_fd = fds.output;
}

Status enable_raw_mode() {
  // Without this check a second call would save the raw settings as the original ones, and
  // disable_raw_mode would put raw mode back.
  if (is_on(ConsoleStep::RawMode)) return {};
  termios original{};
  if (tcgetattr(console_state.input_fd, &original) != 0) {
    return step_status(ConsoleStep::RawMode, true, errno);
  }
  termios raw = original;
  // ICRNL off delivers Enter as byte 13, not 10; IXON off passes Ctrl-S and Ctrl-Q through to the
  // program.
  raw.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // ISIG off makes Ctrl-C arrive as byte 3 instead of raising SIGINT.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  // VMIN 1 with VTIME 0: a read blocks until at least one byte is there.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Stored first: switch_step applies `raw`, and a later undo, possibly in a signal handler,
  // applies `saved`.
  console_state.saved = original;
  console_state.raw = raw;
  return switch_to(ConsoleStep::RawMode, true);
}

Status disable_raw_mode() {
  if (!is_on(ConsoleStep::RawMode)) return {};
  return switch_to(ConsoleStep::RawMode, false);
}

Status enter_alternate_screen() {
  return switch_to(ConsoleStep::AlternateScreen, true);
}

Status leave_alternate_screen() {
  return switch_to(ConsoleStep::AlternateScreen, false);
}

Status enable_mouse_capture() {
  return switch_to(ConsoleStep::MouseCapture, true);
}

Status disable_mouse_capture() {
  return switch_to(ConsoleStep::MouseCapture, false);
}

Status show_cursor() {
  return switch_to(ConsoleStep::CursorHidden, false);
}

Status hide_cursor() {
  return switch_to(ConsoleStep::CursorHidden, true);
}

Status disable_autowrap() {
  return switch_to(ConsoleStep::AutowrapOff, true);
}

Status enable_autowrap() {
  return switch_to(ConsoleStep::AutowrapOff, false);
}

Status restore_console() {
  detail::StepFailure failure;
  detail::undo_steps(&failure);
  // When every step undoes cleanly, error_number stays 0, which step_status reports as success.
  return step_status(failure.step, false, failure.error_number);
}

Result<ConsoleSize> console_size() {
  winsize size{};
  if (ioctl(console_state.output_fd, TIOCGWINSZ, &size) != 0) {
    return fail("Failed to read the console size", system_error(errno));
  }
  return ConsoleSize{size.ws_col, size.ws_row};
}

Status write_console(std::string_view bytes) {
  if (const int error = detail::write_all(bytes); error != 0) {
    return fail("Failed to write to the console", system_error(error));
  }
  return {};
}

}  // namespace inkra::platform
