#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace inkra::utf8 {

inline constexpr char32_t REPLACEMENT = U'\uFFFD';

// One decoded character: its scalar value and the bytes it took. An invalid or
// truncated sequence decodes as REPLACEMENT with `valid` false and a length of 1.
struct Decoded {
  char32_t code_point;
  std::size_t length;
  bool valid;
};

// Decodes the character starting at byte `pos` (which must be < text.size()).
Decoded decode(std::string_view text, std::size_t pos);

// Writes the UTF-8 form of a scalar value to `out`, which needs room for four bytes,
// and gives the number of bytes written; surrogates and values above U+10FFFF are
// written as REPLACEMENT.
std::size_t encode(char32_t code_point, char* out);

// Appends the UTF-8 form of a scalar value, as `encode` writes it.
void append(std::string& out, char32_t code_point);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool is_valid(std::string_view text);

// The text with every invalid sequence replaced by REPLACEMENT.
std::string to_valid(std::string_view text);

// The number of characters (scalar values) of a valid text.
std::size_t char_count(std::string_view text);

// The byte offset of character `index`; the text's size when index is past the end.
std::size_t byte_offset(std::string_view text, std::size_t index);

// Removes the last character of a valid text; an empty text stays empty.
void pop_back(std::string& text);

// True for C0 controls, DEL and C1 controls: characters that must never reach the
// terminal from outside text.
constexpr bool is_control(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// The text made safe to print: invalid sequences and every control character
// become REPLACEMENT, so outside text can never form a terminal sequence.
std::string printable(std::string_view text);

}  // namespace inkra::utf8
