#include "base/unicode.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "base/utf8.h"

namespace inkra::unicode {

std::string to_lower(std::string_view text) {
  icu::UnicodeString wide = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  wide.toLower(icu::Locale::getRoot());
  std::string out;
  wide.toUTF8String(out);
  return out;
}

bool is_alphabetic(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC) != 0;
}

Category category(char32_t c) {
  switch (u_charType(static_cast<UChar32>(c))) {
    case U_DECIMAL_DIGIT_NUMBER: return Category::DecimalNumber;
    case U_LETTER_NUMBER: return Category::LetterNumber;
    case U_OTHER_NUMBER: return Category::OtherNumber;
    case U_NON_SPACING_MARK: return Category::NonspacingMark;
    case U_ENCLOSING_MARK: return Category::EnclosingMark;
    case U_FORMAT_CHAR: return Category::Format;
    default: return Category::Other;
  }
}

bool is_white_space(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE) != 0;
}

int char_width(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return 1;
  const auto cp = static_cast<UChar32>(c);
  const auto east_asian =
      static_cast<UEastAsianWidth>(u_getIntPropertyValue(cp, UCHAR_EAST_ASIAN_WIDTH));
  if (east_asian == U_EA_WIDE || east_asian == U_EA_FULLWIDTH) return 2;
  switch (category(c)) {
    case Category::NonspacingMark:
    case Category::EnclosingMark:
    case Category::Format: return 0;
    default: return 1;
  }
}

std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      ++width;
      ++pos;
      continue;
    }
    const utf8::Decoded d = utf8::decode(text, pos);
    width += static_cast<std::size_t>(char_width(d.code_point));
    pos += d.length;
  }
  return width;
}

}  // namespace inkra::unicode
