#pragma once

#include <cstdint>

// Key presses as the input decoder delivers them and every key handler takes them.
namespace inkra::tui {

enum class KeyKind : std::uint8_t {
  Char,  // `ch` holds the character as typed (upper case when Shift was held)
  Backspace,
  Enter,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  Tab,
  BackTab,
  Delete,
  Insert,
  F,  // `number` holds the function key's number, 1 to 12
  Null,
  Esc,
  Other,  // lock keys, Print Screen, Pause, Menu, keypad Begin, media and lone modifiers
};

struct KeyCode {
  KeyKind kind = KeyKind::Null;
  char32_t ch = 0;
  std::uint8_t number = 0;

  static constexpr KeyCode character(char32_t c) { return {KeyKind::Char, c, 0}; }
  static constexpr KeyCode function(std::uint8_t n) { return {KeyKind::F, 0, n}; }
  static constexpr KeyCode of(KeyKind k) { return {k, 0, 0}; }
  bool operator==(const KeyCode&) const = default;
};

// Modifier flags, combined with `|`.
enum class Modifiers : std::uint8_t {
  None = 0,
  Shift = 1,
  Control = 2,
  Alt = 4,
};

constexpr Modifiers operator|(Modifiers a, Modifiers b) {
  return static_cast<Modifiers>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
// True when every flag of `wanted` is among `set`.
constexpr bool has(Modifiers set, Modifiers wanted) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(wanted)) ==
         static_cast<std::uint8_t>(wanted);
}

struct KeyEvent {
  KeyCode code;
  Modifiers modifiers = Modifiers::None;
  bool operator==(const KeyEvent&) const = default;
};

}  // namespace inkra::tui
