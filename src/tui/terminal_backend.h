#pragma once

#include "tui/backend.h"

namespace inkra::tui {

// The real console: bytes go to the console's output descriptor, the size comes from
// the console itself.
class TerminalBackend final : public Backend {
 public:
  // The console's size; an error when the output is no terminal.
  Result<Size> size() override;
  // Writes every byte to the console, retrying interrupted and partial writes.
  Status write(std::string_view bytes) override;
  // Nothing to do: writes are not buffered.
  Status flush() override;
};

}  // namespace inkra::tui
