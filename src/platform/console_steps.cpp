#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/console.h"
#include "platform/console_state.h"

namespace inkra::platform::detail {

ConsoleState console_state;

namespace {

std::atomic<bool>& flag_of(ConsoleStep step) {
  return console_state.on[static_cast<std::size_t>(step)];
}

// The bytes that switch a screen step on or off.
std::string_view sequence_of(ConsoleStep step, bool on) {
  switch (step) {
    case ConsoleStep::AlternateScreen:
      return on ? sequence::ENTER_ALTERNATE_SCREEN : sequence::LEAVE_ALTERNATE_SCREEN;
    case ConsoleStep::MouseCapture:
      return on ? sequence::ENABLE_MOUSE_CAPTURE : sequence::DISABLE_MOUSE_CAPTURE;
    case ConsoleStep::CursorHidden:
      return on ? sequence::HIDE_CURSOR : sequence::SHOW_CURSOR;
    case ConsoleStep::AutowrapOff:
      return on ? sequence::DISABLE_AUTOWRAP : sequence::ENABLE_AUTOWRAP;
    case ConsoleStep::RawMode:
      break;
  }
  return {};
}

int apply(ConsoleStep step, bool on) {
  if (step == ConsoleStep::RawMode) {
    const termios& settings = on ? console_state.raw : console_state.saved;
    // TCSAFLUSH also drops input that arrived in the other mode, such as a mouse report
    // sent just before reporting was switched off.
    return tcsetattr(console_state.input_fd, TCSAFLUSH, &settings) == 0 ? 0 : errno;
  }
  return write_all(sequence_of(step, on));
}

}  // namespace

int write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(console_state.output_fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int switch_step(ConsoleStep step, bool on) {
  if (on) flag_of(step) = true;
  const int error = apply(step, on);
  // A step that failed to switch on is off; one that failed to switch off is still on.
  if (on == (error != 0)) flag_of(step) = false;
  return error;
}

StepSet undo_steps(StepFailure* failure) {
  StepSet were_on = 0;
  bool failed = false;
  for (auto it = CONSOLE_STEPS.rbegin(); it != CONSOLE_STEPS.rend(); ++it) {
    const ConsoleStep step = *it;
    if (!flag_of(step)) continue;
    were_on |= step_bit(step);
    const int error = switch_step(step, false);
    if (error != 0 && !failed && failure != nullptr) *failure = {step, error};
    failed = failed || error != 0;
  }
  return were_on;
}

void redo_steps(StepSet steps) {
  for (const ConsoleStep step : CONSOLE_STEPS) {
    if ((steps & step_bit(step)) != 0) switch_step(step, true);
  }
}

}  // namespace inkra::platform::detail
