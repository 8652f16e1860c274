#pragma once

#include <optional>
#include <string_view>

#include "tui/input_event.h"

// The meaning of single bytes and of complete escape sequences: the decoder's tables.
namespace inkra::tui::detail {

// The key of one byte below 0x80 other than ESC: C0 controls as Ctrl+letter and the like,
// DEL as Backspace, printable ASCII as itself (upper-case letters with Shift).
KeyEvent byte_key(unsigned char byte);

// The event of `ESC [ body final`, where `body` holds the parameter and intermediate bytes;
// none when the sequence means nothing to us.
std::optional<Event> control_sequence_event(std::string_view body, char final);

// The mouse event of a legacy report, `ESC [ M` and the three bytes that follow it, each
// 32 plus the button code, the column and the row; none for buttons we cannot name.
std::optional<Event> legacy_mouse_event(std::string_view three_bytes);

// The key of `ESC O body final`, `body` being an optional modifier number; none when unknown.
std::optional<KeyEvent> ss3_key(std::string_view body, char final);

}  // namespace inkra::tui::detail
