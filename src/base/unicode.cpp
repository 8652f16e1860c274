/*
 * Wraps ICU character properties (lower-casing, Alphabetic, White_Space, a few general categories)
 * and builds terminal cell widths on them. char_width gives one character's cells. next_glyph
 * decodes with utf8::decode and groups a base character with the zero-width characters and emoji
 * sequence parts after it; invalid bytes and controls become one-cell replaced glyphs.
 * display_width walks a text glyph by glyph, so it needs next_glyph's rule that `pos` is below the
 * text's size, which its loop condition keeps.
 */
#include "base/unicode.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "base/utf8.h"

namespace inkra::unicode {

std::string to_lower(std::string_view text) {
  icu::UnicodeString wide = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  // The root locale keeps the result independent of the process's default locale, so no
  // language-specific mapping applies.
  wide.toLower(icu::Locale::getRoot());
  std::string out;
  wide.toUTF8String(out);
  return out;
}

bool is_alphabetic(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC) != 0;
}

Category category(char32_t c) {
  // clang-format off
  switch (u_charType(static_cast<UChar32>(c))) {
    case U_DECIMAL_DIGIT_NUMBER: return Category::DecimalNumber;
    case U_LETTER_NUMBER: return Category::LetterNumber;
    case U_OTHER_NUMBER: return Category::OtherNumber;
    case U_NON_SPACING_MARK: return Category::NonspacingMark;
    case U_ENCLOSING_MARK: return Category::EnclosingMark;
    case U_FORMAT_CHAR: return Category::Format;
    // Letters, spaces, symbols and every other category all end up here.
    default: return Category::Other;
  }
  // clang-format on
}

bool is_white_space(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE) != 0;
}

int char_width(char32_t c) {
  // Printable ASCII skips the ICU lookups.
  if (c >= 0x20 && c < 0x7F) return 1;
  // A format character, yet every terminal gives the soft hyphen a cell of its own.
  if (c == 0xAD) return 1;
  const auto cp = static_cast<UChar32>(c);
  const auto east_asian =
      static_cast<UEastAsianWidth>(u_getIntPropertyValue(cp, UCHAR_EAST_ASIAN_WIDTH));
  // Checked before the category, so a Wide or Fullwidth character counts 2 whatever its category.
  if (east_asian == U_EA_WIDE || east_asian == U_EA_FULLWIDTH) return 2;
  // clang-format off
  switch (category(c)) {
    case Category::NonspacingMark:
    case Category::EnclosingMark:
    case Category::Format: return 0;
    default: return 1;
  }
  // clang-format on
}

namespace {

constexpr char32_t ZERO_WIDTH_JOINER = 0x200D;
constexpr char32_t EMOJI_PRESENTATION_SELECTOR = 0xFE0F;

bool has_property(char32_t c, UProperty property) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), property) != 0;
}

// A character that may stand inside a glyph: valid and no control.
struct Next {
  char32_t code_point = 0;
  std::size_t length = 0;
};
Next printable_at(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return {};
  const utf8::Decoded d = utf8::decode(text, pos);
  if (!d.valid || utf8::is_control(d.code_point)) return {};
  return {d.code_point, d.length};
}

}  // namespace

Glyph next_glyph(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  // A printable ASCII byte stands alone only when no non-ASCII byte follows, since that byte could
  // begin a mark joining it; "e" then U+0301 takes the slow path as one glyph of 3 bytes.
  const bool ascii_follows =
      pos + 1 >= text.size() || static_cast<unsigned char>(text[pos + 1]) < 0x80;
  if (lead >= 0x20 && lead < 0x7F && ascii_follows) return {1, 1, false};
  const Next base = printable_at(text, pos);
  // For a control the length is its own (1 for C0, 2 for a C1 control), for an invalid byte 1, so
  // the caller resumes right after it.
  if (base.length == 0) return {utf8::decode(text, pos).length, 1, true};

  int width = char_width(base.code_point);
  std::size_t end = pos + base.length;
  // A leading run of zero-width characters becomes one zero-width glyph, stopping at the first
  // character with width.
  if (width == 0) {
    // Marks with nothing before them: they join whatever the caller drew last.
    for (Next c = printable_at(text, end); c.length > 0 && char_width(c.code_point) == 0;
         c = printable_at(text, end)) {
      end += c.length;
    }
    return {end - pos, 0, false};
  }
  bool flag_open = has_property(base.code_point, UCHAR_REGIONAL_INDICATOR);
  bool joiner_open = false;
  // The emoji a selector or a modifier right after it would apply to: the base, or a
  // pictograph joined after a ZWJ; none once anything else came between.
  char32_t element = base.code_point;
  for (Next c = printable_at(text, end); c.length > 0; c = printable_at(text, end)) {
    const char32_t cp = c.code_point;
    char32_t next_element = 0;
    if (char_width(cp) == 0) {
      // Zero-width characters always join; VS16 right after an Emoji element widens the glyph. For
      // "1", U+FE0F, U+20E3 the width goes from 1 to 2, and the keycap then joins as a plain
      // zero-width mark.
      if (element != 0 && cp == EMOJI_PRESENTATION_SELECTOR && has_property(element, UCHAR_EMOJI))
        width = 2;
    } else if (flag_open && has_property(cp, UCHAR_REGIONAL_INDICATOR)) {
      width = 2;
    } else if (element != 0 && has_property(cp, UCHAR_EMOJI_MODIFIER) &&
               has_property(element, UCHAR_EMOJI_MODIFIER_BASE)) {
      width = 2;
    } else if (joiner_open && has_property(cp, UCHAR_EXTENDED_PICTOGRAPHIC)) {
      width = 2;
      next_element = cp;
    } else {
      break;
    }
    // A regional indicator may join only as the second character, so four in a row give two flags.
    flag_open = false;
    // Only a ZWJ right after the previous character opens a join, and only when the base is
    // pictographic; a ZWJ after a letter joins as a mark but lets no pictograph follow.
    joiner_open =
        cp == ZERO_WIDTH_JOINER && has_property(base.code_point, UCHAR_EXTENDED_PICTOGRAPHIC);
    // Zero after anything but a joined pictograph, so a selector or modifier applies only right
    // after the base or such a pictograph.
    element = next_element;
    end += c.length;
  }
  return {end - pos, width, false};
}

std::size_t display_width(std::string_view text, std::size_t limit) {
  std::size_t width = 0;
  // The check comes before each glyph, so the sum can pass `limit` by one glyph: wide glyphs with
  // limit 3 give 2, then 4.
  for (std::size_t pos = 0; pos < text.size() && width < limit;) {
    const Glyph glyph = next_glyph(text, pos);
    width += static_cast<std::size_t>(glyph.width);
    pos += glyph.length;
  }
  return width;
}

}  // namespace inkra::unicode
