/*
 * Turns single bytes and complete escape sequence bodies into key, mouse and focus events. Bodies
 * first go through parse_parameters. control_sequence_event then dispatches on a leading '<' and
 * on the final byte to the mouse, tilde, letter and focus cases, taking the xterm modifier from
 * the second parameter. The legacy mouse form is rewritten into the same parameters and decoded by
 * the SGR mouse code, and ss3_key reuses the letter table. Anything unknown comes back empty.
 */
#include "tui/input_sequences.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace inkra::tui::detail {

namespace {

constexpr std::size_t MAX_PARAMETERS = 4;

// Numeric parameters separated by ';'; an empty one is 0, sub-parameters after ':' are
// ignored and values saturate instead of overflowing.
struct Parameters {
  std::array<std::uint32_t, MAX_PARAMETERS> values{};
  std::size_t count = 0;

  std::uint32_t at(std::size_t index, std::uint32_t fallback) const {
    // An explicit 0 and an omitted parameter both give the fallback, so a modifier of 0 reads like
    // 1.
    return index < count && values[index] != 0 ? values[index] : fallback;
  }
};

// A value below this, times ten plus a digit, stays under 2^32, so digits stop being added once a
// value reaches it instead of wrapping.
constexpr std::uint32_t SATURATED = 0xFFFF'FFFF / 10;

// The parameters of `body`, or none when it holds anything but digits, ';' and ':'.
std::optional<Parameters> parse_parameters(std::string_view body) {
  Parameters parameters;
  // An empty body has count 0, which the focus reports rely on.
  if (body.empty()) return parameters;
  parameters.count = 1;
  bool in_sub_parameter = false;
  for (const char c : body) {
    if (c == ';') {
      // A fifth parameter ends the parse early, so whatever follows it, even a byte otherwise
      // rejected, is ignored.
      if (parameters.count == MAX_PARAMETERS) return parameters;
      ++parameters.count;
      in_sub_parameter = false;
    } else if (c == ':') {
      in_sub_parameter = true;
    } else if (c >= '0' && c <= '9') {
      // Example: "1:2;3" gives 1 and 3.
      if (in_sub_parameter) continue;
      auto& value = parameters.values[parameters.count - 1];
      if (value < SATURATED) value = value * 10 + static_cast<std::uint32_t>(c - '0');
    } else {
      return std::nullopt;
    }
  }
  return parameters;
}

// xterm's modifier parameter: 1 plus the sum of Shift 1, Alt 2 and Control 4.
Modifiers key_modifiers(std::uint32_t parameter) {
  // Example: 5 gives bits 4, Control alone; 0 and 1 both give none.
  const std::uint32_t bits = parameter > 1 ? parameter - 1 : 0;
  Modifiers modifiers = Modifiers::None;
  if ((bits & 1) != 0) modifiers = modifiers | Modifiers::Shift;
  if ((bits & 2) != 0) modifiers = modifiers | Modifiers::Alt;
  if ((bits & 4) != 0) modifiers = modifiers | Modifiers::Control;
  return modifiers;
}

// The keys a letter ends: arrows, Home, End, keypad Begin and F1 to F4.
std::optional<KeyCode> letter_key(char final) {
  switch (final) {
    case 'A':
      return KeyCode::of(KeyKind::Up);
    case 'B':
      return KeyCode::of(KeyKind::Down);
    case 'C':
      return KeyCode::of(KeyKind::Right);
    case 'D':
      return KeyCode::of(KeyKind::Left);
    case 'H':
      return KeyCode::of(KeyKind::Home);
    case 'F':
      return KeyCode::of(KeyKind::End);
    case 'E':
      return KeyCode::of(KeyKind::Other);
    case 'P':
      return KeyCode::function(1);
    case 'Q':
      return KeyCode::function(2);
    case 'R':
      return KeyCode::function(3);
    case 'S':
      return KeyCode::function(4);
    default:
      return std::nullopt;
  }
}

// The keys of `CSI number ~`, with the variants of the common terminals.
std::optional<KeyCode> tilde_key(std::uint32_t number) {
  switch (number) {
    case 1:
    case 7:
      return KeyCode::of(KeyKind::Home);
    case 2:
      return KeyCode::of(KeyKind::Insert);
    case 3:
      return KeyCode::of(KeyKind::Delete);
    case 4:
    case 8:
      return KeyCode::of(KeyKind::End);
    case 5:
      return KeyCode::of(KeyKind::PageUp);
    case 6:
      return KeyCode::of(KeyKind::PageDown);
    case 11:
      return KeyCode::function(1);
    case 12:
      return KeyCode::function(2);
    case 13:
      return KeyCode::function(3);
    case 14:
      return KeyCode::function(4);
    case 15:
      return KeyCode::function(5);
    case 17:
      return KeyCode::function(6);
    case 18:
      return KeyCode::function(7);
    case 19:
      return KeyCode::function(8);
    case 20:
      return KeyCode::function(9);
    case 21:
      return KeyCode::function(10);
    case 23:
      return KeyCode::function(11);
    case 24:
      return KeyCode::function(12);
    default:
      return std::nullopt;
  }
}

// Report coordinates start at 1: 1 becomes 0, 0 stays 0, and anything past 65536 is clamped to
// 65535.
std::uint16_t cell_index(std::uint32_t one_based) {
  if (one_based == 0) return 0;
  return one_based > 0x10000 ? std::uint16_t{0xFFFF} : static_cast<std::uint16_t>(one_based - 1);
}

// An SGR mouse report: `CSI < buttons ; column ; row` ending in M (press) or m (release).
std::optional<Event> mouse_event(const Parameters& parameters, bool released) {
  // Exactly button, column and row; more or fewer parameters is no mouse report.
  if (parameters.count != 3) return std::nullopt;
  const std::uint32_t code = parameters.values[0];
  MouseEvent event;
  event.column = cell_index(parameters.values[1]);
  event.row = cell_index(parameters.values[2]);
  // Bits 4, 8 and 16 carry modifiers whatever the button.
  if ((code & 4) != 0) event.modifiers = event.modifiers | Modifiers::Shift;
  if ((code & 8) != 0) event.modifiers = event.modifiers | Modifiers::Alt;
  if ((code & 16) != 0) event.modifiers = event.modifiers | Modifiers::Control;
  if (code >= 128) return std::nullopt;  // buttons 8 to 11: nothing we could name
  // Bit 64 marks the wheel, with the direction in the low two bits: 64 is ScrollUp, 65 ScrollDown.
  if ((code & 64) != 0) {
    constexpr std::array WHEEL = {MouseKind::ScrollUp, MouseKind::ScrollDown, MouseKind::ScrollLeft,
                                  MouseKind::ScrollRight};
    event.kind = WHEEL[code & 3];
    return event;
  }
  constexpr std::array BUTTONS = {MouseButton::Left, MouseButton::Middle, MouseButton::Right,
                                  MouseButton::None};
  event.button = BUTTONS[code & 3];
  // Bit 32 marks motion: code 32 is a drag with Left held, code 35 a move with no button.
  if ((code & 32) != 0) {
    event.kind = event.button == MouseButton::None ? MouseKind::Moved : MouseKind::Drag;
  } else {
    // Low bits of 3 name no button and count as a release, which is how the legacy form reports
    // one.
    event.kind = released || event.button == MouseButton::None ? MouseKind::Up : MouseKind::Down;
  }
  return event;
}

}  // namespace

KeyEvent byte_key(unsigned char byte) {
  switch (byte) {
    case 0x00:
      return {KeyCode::of(KeyKind::Null)};
    case 0x09:
      return {KeyCode::of(KeyKind::Tab)};
    case 0x0D:
      return {KeyCode::of(KeyKind::Enter)};
    case 0x7F:
      return {KeyCode::of(KeyKind::Backspace)};
    default:
      break;
  }
  // 0x01 to 0x1A are Ctrl+a to Ctrl+z, so 0x03 is Ctrl+c and 0x0A Ctrl+j; 0x1C to 0x1F then give
  // Ctrl+4 to Ctrl+7.
  if (byte <= 0x1A) return {KeyCode::character(U'a' + byte - 1), Modifiers::Control};
  if (byte >= 0x1C && byte <= 0x1F) {
    return {KeyCode::character(U'4' + byte - 0x1C), Modifiers::Control};
  }
  const bool upper = byte >= 'A' && byte <= 'Z';
  return {KeyCode::character(byte), upper ? Modifiers::Shift : Modifiers::None};
}

std::optional<Event> control_sequence_event(std::string_view body, char final) {
  // A leading '<' marks an SGR mouse report; the rest parses as ordinary parameters.
  const bool mouse = body.starts_with('<');
  if (mouse) body.remove_prefix(1);
  const auto parameters = parse_parameters(body);
  if (!parameters) return std::nullopt;
  if (mouse) {
    if (final != 'M' && final != 'm') return std::nullopt;
    return mouse_event(*parameters, final == 'm');
  }
  // Keys carry the modifier in the second parameter: CSI 1;5A is Control+Up, CSI 3;2~
  // Shift+Delete.
  const Modifiers modifiers = key_modifiers(parameters->at(1, 1));
  if (final == '~') {
    const auto code = tilde_key(parameters->at(0, 0));
    if (!code) return std::nullopt;
    return KeyEvent{*code, modifiers};
  }
  // Shift is added, so BackTab always carries it even when no modifier parameter came.
  if (final == 'Z') return KeyEvent{KeyCode::of(KeyKind::BackTab), modifiers | Modifiers::Shift};
  // Focus reports have no parameters, so CSI 1;2I is not taken for one and, with no letter key for
  // I, yields nothing.
  if ((final == 'I' || final == 'O') && parameters->count == 0) {
    return FocusEvent{final == 'I'};
  }
  const auto code = letter_key(final);
  if (!code) return std::nullopt;
  return KeyEvent{*code, modifiers};
}

std::optional<Event> legacy_mouse_event(std::string_view three_bytes) {
  Parameters parameters;
  parameters.count = 3;
  for (std::size_t i = 0; i < 3; ++i) {
    const auto byte = static_cast<unsigned char>(three_bytes[i]);
    // Each byte is 32 above its value: a column byte of 33 becomes 1 and then cell 0, and a byte
    // below 32 reads as 0.
    parameters.values[i] = byte < 32 ? 0u : byte - 32u;
  }
  return mouse_event(parameters, false);
}

std::optional<KeyEvent> ss3_key(std::string_view body, char final) {
  const auto parameters = parse_parameters(body);
  if (!parameters) return std::nullopt;
  const auto code = letter_key(final);
  if (!code) return std::nullopt;
  // Here the modifier is the only parameter: ESC O 5 A is Control+Up, ESC O P is F1.
  return KeyEvent{*code, key_modifiers(parameters->at(0, 1))};
}

}  // namespace inkra::tui::detail
