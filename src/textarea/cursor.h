#pragma once

#include <cstddef>

namespace inkra::textarea {

// A place in the text: a row (line index) and a column counted in characters, not
// bytes. As the cursor it may stand after the last character of its line.
struct Cursor {
  std::size_t row = 0;
  std::size_t column = 0;

  auto operator<=>(const Cursor&) const = default;
};

}  // namespace inkra::textarea
