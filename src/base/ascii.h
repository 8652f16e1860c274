#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// ASCII character classes and case, as the protocols and syntaxes we read define them:
// locale-free and blind to bytes above 0x7F. The classes take an int, so a reader's
// end-of-text mark outside the byte range is simply in none of them.
namespace inkra::ascii {

// The digits of hexadecimal numbers we write, by value.
inline constexpr char LOWER_HEX_DIGITS[] = "0123456789abcdef";
inline constexpr char UPPER_HEX_DIGITS[] = "0123456789ABCDEF";

// Appends the two hexadecimal digits of `byte`, the high one first, from `digits`
// (LOWER_HEX_DIGITS or UPPER_HEX_DIGITS).
inline void append_hex_byte(std::string& out, unsigned char byte, const char* digits) {
  out += digits[byte >> 4];
  out += digits[byte & 0x0F];
}

// Appends `byte` percent-encoded, with upper-case digits as URLs prefer them.
inline void append_percent_escape(std::string& out, unsigned char byte) {
  out += '%';
  append_hex_byte(out, byte, UPPER_HEX_DIGITS);
}

// The backslash escape that JSON and TOML strings share for `c` (\" \\ \b \t \n \f
// \r); empty when `c` has none.
constexpr std::string_view short_escape(char c) {
  switch (c) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\b':
      return "\\b";
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\f':
      return "\\f";
    case '\r':
      return "\\r";
    default:
      return {};
  }
}

// True for A-Z and a-z.
constexpr bool is_alpha(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// True for 0-9.
constexpr bool is_digit(int c) {
  return c >= '0' && c <= '9';
}

// True for letters and digits.
constexpr bool is_alnum(int c) {
  return is_alpha(c) || is_digit(c);
}

// The value of the hexadecimal digit `c` (0-9, a-f, A-F), or -1 for any other byte.
constexpr int hex_value(int c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// True for 0-9, a-f and A-F.
constexpr bool is_hex_digit(int c) {
  return hex_value(c) >= 0;
}

// The character with A-Z lowered; every other byte unchanged.
constexpr char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The text with A-Z lowered.
inline std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower(c);
  return out;
}

// True when `a` and `b` are the same text but for the case of ASCII letters.
inline bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace inkra::ascii
