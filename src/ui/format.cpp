/*
 * Formats counts, dates and text for fixed columns, counting UTF-8 characters through the utf8
 * helpers rather than bytes.
 */
#include "ui/format.h"

#include <array>
#include <charconv>
#include <chrono>
#include <system_error>

#include "base/utf8.h"
#include "ui/symbols.h"

namespace inkra::ui {
namespace {

constexpr std::array<std::string_view, 12> MONTHS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// One digit after the point, correctly rounded from the binary value (to_chars does
// this; printf would follow the locale).
std::string one_decimal(double value, char unit) {
  // Inputs here stay below about 1.9e13 (the largest uint64 over a million), far inside 64
  // characters; if to_chars fails anyway, no digits are kept and only the unit remains.
  std::array<char, 64> digits{};
  const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                       std::chars_format::fixed, 1);
  std::string out(digits.data(), ec == std::errc() ? end : digits.data());
  out += unit;
  return out;
}

}  // namespace

std::string format_compact_count(std::uint64_t n) {
  if (n <= 999) return std::to_string(n);
  // Example: 1,500 gives 1.5 and "1.5k"; 1,000,000 falls through to the next line and gives
  // "1.0M".
  if (n <= 999'999) return one_decimal(static_cast<double>(n) / 1000.0, 'k');
  return one_decimal(static_cast<double>(n) / 1'000'000.0, 'M');
}

std::string truncate_with_ellipsis(std::string_view text, std::size_t max_chars) {
  if (utf8::char_count(text) <= max_chars) return std::string(text);
  if (max_chars <= 1) return std::string(ELLIPSIS);
  // Keeps max_chars − 1 characters so the ellipsis makes exactly max_chars; "abcdef" cut to 4
  // gives "abc…".
  std::string out(text.substr(0, utf8::byte_offset(text, max_chars - 1)));
  out += ELLIPSIS;
  return out;
}

std::string fit_to_width(std::string_view text, std::size_t width) {
  const std::size_t count = utf8::char_count(text);
  if (count < width) {
    std::string out(text);
    out.append(width - count, ' ');
    return out;
  }
  // Text of exactly `width` characters is kept whole; longer text is cut at the width-th character
  // boundary.
  return std::string(text.substr(0, utf8::byte_offset(text, width)));
}

std::string format_post_date(api::Timestamp t) {
  // Flooring to days puts an instant on its own calendar day, even before 1970.
  const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(t)};
  const unsigned month = static_cast<unsigned>(date.month());
  const unsigned day = static_cast<unsigned>(date.day());
  std::string out(month >= 1 && month <= 12 ? MONTHS[month - 1] : "???");
  out += ' ';
  // Day 5 gives " 5" and day 23 gives "23": either the tens digit or a blank, then the units
  // digit.
  out += day < 10 ? ' ' : static_cast<char>('0' + day / 10);
  out += static_cast<char>('0' + day % 10);
  return out;
}

}  // namespace inkra::ui
