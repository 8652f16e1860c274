#include "tui/terminal_backend.h"

#include "platform/console.h"

namespace inkra::tui {

Result<Size> TerminalBackend::size() {
  const Result<platform::ConsoleSize> console = platform::console_size();
  if (!console) return tl::unexpected(console.error());
  return Size{console->columns, console->rows};
}

Status TerminalBackend::write(std::string_view bytes) {
  return platform::write_console(bytes);
}

Status TerminalBackend::flush() {
  return {};
}

}  // namespace inkra::tui
