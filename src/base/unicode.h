#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace inkra::unicode {

// The general categories the program tells apart; every other one is Other.
enum class Category {
  DecimalNumber,   // Nd
  LetterNumber,    // Nl
  OtherNumber,     // No
  NonspacingMark,  // Mn
  EnclosingMark,   // Me
  Format,          // Cf
  Other,
};

// The Unicode default full lower-case mapping of a whole text, final sigma included.
std::string to_lower(std::string_view text);

// The Unicode property Alphabetic.
bool is_alphabetic(char32_t c);

// The general category of a character.
Category category(char32_t c);

// The Unicode property White_Space.
bool is_white_space(char32_t c);

// Terminal cells of one character: 2 for East Asian Wide and Fullwidth, 0 for
// nonspacing and enclosing marks and format characters, 1 for everything else
// (ambiguous width included).
int char_width(char32_t c);

// Terminal cells of a text, summed over its characters; invalid bytes count one each.
std::size_t display_width(std::string_view text);

}  // namespace inkra::unicode
