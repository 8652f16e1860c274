/*
 * Turns a blog name into a slug by lowering the whole text, then walking it one UTF-8 character at
 * a time and keeping only the characters belongs_in_slug accepts.
 */
#include "app/slugify.h"

#include "base/unicode.h"
#include "base/utf8.h"

namespace inkra::app {
namespace {

bool is_ascii_alphanumeric(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

bool is_number(char32_t c) {
  const unicode::Category category = unicode::category(c);
  return category == unicode::Category::DecimalNumber ||
         category == unicode::Category::LetterNumber || category == unicode::Category::OtherNumber;
}

bool belongs_in_slug(char32_t c) {
  return c == U'-' || is_ascii_alphanumeric(c) || unicode::is_alphabetic(c) || is_number(c);
}

}  // namespace

std::string slugify(std::string_view name) {
  const std::string lower = unicode::to_lower(name);
  std::string slug;
  for (std::size_t pos = 0; pos < lower.size();) {
    const utf8::Decoded decoded = utf8::decode(lower, pos);
    pos += decoded.length;
    // A blank becomes "-" before the filter, so "My Blog!" gives "my-blog"; bytes that do not
    // decode are dropped.
    const char32_t c = decoded.code_point == U' ' ? U'-' : decoded.code_point;
    if (decoded.valid && belongs_in_slug(c)) utf8::append(slug, c);
  }
  return slug;
}

}  // namespace inkra::app
