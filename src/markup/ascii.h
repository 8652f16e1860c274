#pragma once

#include <string>
#include <string_view>

// ASCII character classes as CommonMark and HTML tag syntax define them: locale-free,
// and blind to bytes above 0x7F.
namespace inkra::markup::detail {

// True for A-Z and a-z.
constexpr bool is_ascii_alpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// True for 0-9.
constexpr bool is_ascii_digit(char c) {
  return c >= '0' && c <= '9';
}

// True for letters and digits.
constexpr bool is_ascii_alnum(char c) {
  return is_ascii_alpha(c) || is_ascii_digit(c);
}

// True for 0-9, a-f and A-F.
constexpr bool is_hex_digit(char c) {
  return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The character with A-Z lowered; every other byte unchanged.
constexpr char ascii_lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The text with A-Z lowered.
inline std::string ascii_lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

}  // namespace inkra::markup::detail
