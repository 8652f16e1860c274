#pragma once

#include <cstddef>

namespace inkra::textarea {

// The rows an edit changed: row `first`, and when lines were added or removed, every
// row after it.
struct ChangedRows {
  std::size_t first = 0;
  bool lines_moved = false;
};

}  // namespace inkra::textarea
