#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/console.h"
#include "platform/console_state.h"

namespace inkra::platform::detail {

namespace {

constexpr std::array RESTORED_SIGNALS = {SIGTERM, SIGHUP, SIGQUIT};

volatile sig_atomic_t armed = 0;

// Only async-signal-safe calls from here on: write, tcsetattr, signal, raise.
void write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(console_state.output_fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Undoes what is on, in the order of a normal restore, then lets the signal's default
// action end the program as it would have without us.
void restore_and_reraise(int signal_number) {
  const int saved_errno = errno;
  if (console_state.raw_mode != 0) {
    tcsetattr(console_state.input_fd, TCSAFLUSH, &console_state.saved);
  }
  if (console_state.alternate_screen != 0) write_all(sequence::LEAVE_ALTERNATE_SCREEN);
  if (console_state.mouse_capture != 0) write_all(sequence::DISABLE_MOUSE_CAPTURE);
  // Shown whatever we recorded: a full-screen drawing may have hidden it on its own.
  if (console_state.cursor_hidden != 0 || console_state.alternate_screen != 0) {
    write_all(sequence::SHOW_CURSOR);
  }
  errno = saved_errno;
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

}  // namespace

Status arm_console_signal_restore() {
  if (armed != 0) return {};
  struct sigaction action {};
  action.sa_handler = restore_and_reraise;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : RESTORED_SIGNALS) sigaddset(&action.sa_mask, signal_number);
  for (const int signal_number : RESTORED_SIGNALS) {
    struct sigaction previous {};
    // A signal the program was started to ignore (nohup) stays ignored.
    if (sigaction(signal_number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
      continue;
    }
    if (sigaction(signal_number, &action, nullptr) != 0) {
      return fail("Failed to install the console's signal handlers", Error(std::strerror(errno)));
    }
  }
  armed = 1;
  return {};
}

}  // namespace inkra::platform::detail
