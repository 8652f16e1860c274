#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "tui/key.h"

// Everything the terminal reports besides key presses, and the one event type that holds
// any of them. A resize has no event: the terminal's next draw compares the console size.
namespace inkra::tui {

enum class MouseButton : std::uint8_t { Left, Middle, Right, None };

enum class MouseKind : std::uint8_t {
  Down,
  Up,
  Drag,   // moved with `button` held
  Moved,  // moved with no button held
  ScrollUp,
  ScrollDown,
  ScrollLeft,
  ScrollRight,
};

// A mouse report; `column` and `row` count cells from 0 at the top left.
struct MouseEvent {
  MouseKind kind = MouseKind::Moved;
  MouseButton button = MouseButton::None;
  std::uint16_t column = 0;
  std::uint16_t row = 0;
  Modifiers modifiers = Modifiers::None;
  bool operator==(const MouseEvent&) const = default;
};

// The terminal window gained or lost the focus.
struct FocusEvent {
  bool gained = false;
  bool operator==(const FocusEvent&) const = default;
};

// Text pasted as one piece, valid UTF-8 (invalid bytes became U+FFFD).
struct PasteEvent {
  std::string text;
  bool operator==(const PasteEvent&) const = default;
};

using Event = std::variant<KeyEvent, MouseEvent, FocusEvent, PasteEvent>;

}  // namespace inkra::tui
