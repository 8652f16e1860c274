#include "platform/console.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/console_state.h"

namespace inkra::platform {

namespace detail {
ConsoleState console_state;
}  // namespace detail

namespace {

using detail::console_state;

Error system_error(int error_number) {
  return Error(std::strerror(error_number));
}

// Writes every byte, resuming after interruptions and short writes.
Status write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(console_state.output_fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return tl::unexpected(system_error(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

// Writes the switch's bytes and records the new state only once they are all out.
Status switch_mode(std::string_view bytes, volatile sig_atomic_t& flag, sig_atomic_t value,
                   const char* what) {
  if (value != 0) {
    if (auto armed = detail::arm_console_signal_restore(); !armed) {
      return fail(what, std::move(armed.error()));
    }
  }
  if (auto written = write_all(bytes); !written) return fail(what, std::move(written.error()));
  flag = value;
  return {};
}

}  // namespace

void set_console_fds(ConsoleFds fds) {
  console_state.input_fd = fds.input;
  console_state.output_fd = fds.output;
}

Status enable_raw_mode() {
  constexpr const char* what = "Failed to enable raw mode";
  if (console_state.raw_mode != 0) return {};
  if (auto armed = detail::arm_console_signal_restore(); !armed) {
    return fail(what, std::move(armed.error()));
  }
  termios original{};
  if (tcgetattr(console_state.input_fd, &original) != 0) return fail(what, system_error(errno));
  termios raw = original;
  raw.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Saved and marked before the switch, so a signal arriving while it happens still
  // puts the original back.
  console_state.saved = original;
  console_state.raw_mode = 1;
  if (tcsetattr(console_state.input_fd, TCSAFLUSH, &raw) != 0) {
    const int error = errno;
    console_state.raw_mode = 0;
    return fail(what, system_error(error));
  }
  return {};
}

Status disable_raw_mode() {
  if (console_state.raw_mode == 0) return {};
  if (tcsetattr(console_state.input_fd, TCSAFLUSH, &console_state.saved) != 0) {
    return fail("Failed to disable raw mode", system_error(errno));
  }
  console_state.raw_mode = 0;
  return {};
}

Status enter_alternate_screen() {
  return switch_mode(sequence::ENTER_ALTERNATE_SCREEN, console_state.alternate_screen, 1,
                     "Failed to enter the alternate screen");
}

Status leave_alternate_screen() {
  return switch_mode(sequence::LEAVE_ALTERNATE_SCREEN, console_state.alternate_screen, 0,
                     "Failed to leave the alternate screen");
}

Status enable_mouse_capture() {
  return switch_mode(sequence::ENABLE_MOUSE_CAPTURE, console_state.mouse_capture, 1,
                     "Failed to enable mouse capture");
}

Status disable_mouse_capture() {
  return switch_mode(sequence::DISABLE_MOUSE_CAPTURE, console_state.mouse_capture, 0,
                     "Failed to disable mouse capture");
}

Status show_cursor() {
  return switch_mode(sequence::SHOW_CURSOR, console_state.cursor_hidden, 0,
                     "Failed to show the cursor");
}

Status hide_cursor() {
  return switch_mode(sequence::HIDE_CURSOR, console_state.cursor_hidden, 1,
                     "Failed to hide the cursor");
}

Result<ConsoleSize> console_size() {
  winsize size{};
  if (ioctl(console_state.output_fd, TIOCGWINSZ, &size) != 0) {
    return fail("Failed to read the console size", system_error(errno));
  }
  return ConsoleSize{size.ws_col, size.ws_row};
}

Status write_console(std::string_view bytes) {
  if (auto written = write_all(bytes); !written) {
    return fail("Failed to write to the console", std::move(written.error()));
  }
  return {};
}

}  // namespace inkra::platform
