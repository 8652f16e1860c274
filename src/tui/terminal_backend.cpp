/*
 * Connects the terminal drawing code to the real console through the platform layer, passing size
 * queries and writes straight through.
 */
#include "tui/terminal_backend.h"

#include "platform/console.h"

namespace inkra::tui {

Result<Size> TerminalBackend::size() {
  Result<platform::ConsoleSize> console = platform::console_size();
  if (!console) return forward_error(console);
  return Size{console->columns, console->rows};
}

Status TerminalBackend::write(std::string_view bytes) {
  return platform::write_console(bytes);
}

Status TerminalBackend::flush() {
  return {};
}

}  // namespace inkra::tui
