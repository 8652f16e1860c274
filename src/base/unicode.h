#pragma once

#include <cstddef>
#include <cstdint>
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

// Terminal cells of one character on its own: 2 for East Asian Wide and Fullwidth, 0
// for nonspacing and enclosing marks and format characters but the soft hyphen, 1 for
// everything else (ambiguous width included).
int char_width(char32_t c);

// One glyph of a text as a terminal draws it in one cell or two: a character with
// everything that joins it (marks, format characters, and the rest of an emoji
// presentation sequence).
struct Glyph {
  // Its bytes.
  std::size_t length;
  // Its cells: 2 for an emoji presentation sequence (a ZWJ sequence of pictographs, a
  // modifier sequence, a flag of two regional indicators, a character with the Emoji
  // property followed by VS16, so a keycap too), else `char_width` of its first
  // character; 0 for marks and format characters with no character before them.
  int width;
  // True for an invalid byte or a control character, which is a glyph of its own shown
  // as U+FFFD, one cell wide.
  bool replaced;
};

// The glyph starting at byte `pos`, which must be < text.size().
Glyph next_glyph(std::string_view text, std::size_t pos);

// Terminal cells of a text, summed over its glyphs; invalid bytes and control
// characters count one each. Counting stops once it reaches `limit`, so a huge text
// costs what its first `limit` cells cost.
std::size_t display_width(std::string_view text, std::size_t limit = SIZE_MAX);

}  // namespace inkra::unicode
