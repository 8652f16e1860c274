#pragma once

#include <cstdint>
#include <string_view>

#include "base/error.h"

namespace inkra::tui {

// The screen's size in cells.
struct Size {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  bool operator==(const Size&) const = default;
};

// Where the terminal's bytes go and where its size comes from.
class Backend {
 public:
  virtual ~Backend() = default;

  // The screen's current size, or why it cannot be read.
  virtual Result<Size> size() = 0;
  // Sends `bytes` to the screen; every byte or an error.
  virtual Status write(std::string_view bytes) = 0;
  // Makes everything written so far reach the screen.
  virtual Status flush() = 0;
};

}  // namespace inkra::tui
