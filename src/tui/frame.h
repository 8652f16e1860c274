#pragma once

#include <optional>

#include "tui/buffer.h"
#include "tui/rect.h"

namespace inkra::tui {

// Anything that draws itself into a rectangle of a buffer.
template <class W>
concept Widget = requires(const W& widget, Rect area, Buffer& buffer) {
  widget.render(area, buffer);
};

// One frame being drawn: the buffer that will reach the screen, its area, and where
// the console's cursor should stand afterwards (hidden when no position is set).
class Frame {
 public:
  // A frame drawing into `buffer`, which must outlive it.
  explicit Frame(Buffer& buffer) : buffer_(&buffer) {}

  // The whole screen's rectangle.
  Rect area() const { return buffer_->area(); }
  // The cells of this frame.
  Buffer& buffer() { return *buffer_; }
  const Buffer& buffer() const { return *buffer_; }

  // Draws `widget` into the part of `area` that lies on the screen.
  template <Widget W>
  void render_widget(const W& widget, Rect area) {
    widget.render(area.intersection(buffer_->area()), *buffer_);
  }

  // Shows the console's cursor at `position` once the frame is drawn.
  void set_cursor_position(Position position) { cursor_ = position; }
  // The cursor position set during this frame, if any.
  std::optional<Position> cursor_position() const { return cursor_; }

 private:
  Buffer* buffer_;
  std::optional<Position> cursor_;
};

}  // namespace inkra::tui
