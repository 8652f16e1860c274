#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "tui/backend.h"
#include "tui/buffer.h"
#include "tui/frame.h"
#include "tui/rect.h"
#include "tui/style.h"

namespace inkra::tui {

// The most cells a screen may have; a larger reported size is refused rather than
// allocated (an 8K display in a tiny font has well under a million).
inline constexpr std::uint32_t MAX_SCREEN_CELLS = 1u << 22;

// Draws frames to a backend by difference: it keeps the cells last sent and writes
// only the cells that changed, with as few cursor moves and colour changes as it can.
// Where a band of rows moved up or down, as in a scrolling view, it has the terminal
// move them and draws only the rows that came in.
class Terminal {
 public:
  // A terminal drawing to `backend`, which must outlive it.
  explicit Terminal(Backend& backend) : backend_(&backend) {}

  // Reads the screen's size (a changed size clears the screen and redraws it whole),
  // lets `render` draw a fresh frame, and sends the changes in one write. Afterwards
  // the cursor stands at the frame's cursor position, or is hidden when none was set.
  // Fails when the size cannot be read or exceeds MAX_SCREEN_CELLS, or the write fails;
  // after a failed write the next draw redraws the whole screen.
  Status draw(const std::function<void(Frame&)>& render);

  // Forgets what the screen shows, so the next draw clears it and draws every cell and
  // the cursor anew: for when something else has written over or replaced the screen.
  void invalidate();

  // The cells sent by the last successful draw.
  const Buffer& last_buffer() const { return previous_; }

 private:
  // What the screen's cursor currently shows, as far as this terminal knows.
  struct CursorState {
    bool visible = false;
    // Unknown after a clear until a move sets it.
    std::optional<Position> position;
  };

  Backend* backend_;
  Buffer previous_;
  Buffer current_;
  bool needs_clear_ = true;
  Style pen_;
  std::optional<CursorState> cursor_;
  std::string output_;
  // Working space of a draw: which rows changed, and the rows' hashes of both frames.
  std::vector<char> changed_rows_;
  std::vector<std::uint64_t> previous_hashes_;
  std::vector<std::uint64_t> current_hashes_;
};

}  // namespace inkra::tui
