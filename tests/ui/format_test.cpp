/*
 * Table-driven tests for the text helpers: compact counts with one decimal and a k or M suffix,
 * truncation with an ellipsis counted in characters, padding or cutting to a column width, and
 * month-day labels for post timestamps.
 */
#include "ui/format.h"

#include <gtest/gtest.h>

#include <chrono>

namespace inkra::ui {
namespace {

TEST(Format, CompactCount) {
  struct Case {
    std::uint64_t n;
    std::string_view text;
  };
  // The suffix is chosen before rounding, so 999'950 becomes 1000.0k rather than 1.0M. The last
  // case is the largest 64-bit value.
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1'000, "1.0k"},
      {1'049, "1.0k"},
      {1'050, "1.1k"},
      {1'150, "1.1k"},  // the float nearest 1.15 lies below it
      {1'250, "1.2k"},  // an exact tie goes to the even digit
      {1'350, "1.4k"},
      {1'750, "1.8k"},
      {9'999, "10.0k"},
      {12'345, "12.3k"},
      {999'949, "999.9k"},
      {999'950, "1000.0k"},
      {1'000'000, "1.0M"},
      {1'049'999, "1.0M"},
      {1'250'000, "1.2M"},
      {999'950'000, "1000.0M"},
      {18'446'744'073'709'551'615u, "18446744073709.6M"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_compact_count(c.n), c.text) << c.n;
}

TEST(Format, TruncateWithEllipsis) {
  struct Case {
    std::string_view text;
    std::size_t n;
    std::string_view expected;
  };
  // clang-format off
  const Case cases[] = {
      {"abcdefgh", 5, "abcd\u2026"},
      {"abcde", 5, "abcde"},
      {"", 0, ""},
      {"ab", 1, "\u2026"},
      {"a", 1, "a"},
      {"ab", 0, "\u2026"},
      {"\xC3\xA9\xC3\xA9" "abcdefghi", 6, "\xC3\xA9\xC3\xA9" "abc\u2026"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(truncate_with_ellipsis(c.text, c.n), c.expected);
}

TEST(Format, FitToWidth) {
  struct Case {
    std::string_view text;
    std::size_t width;
    std::string_view expected;
  };
  // Each "é" takes two bytes but one column, so three of them are padded with one space to reach 4
  // columns.
  const Case cases[] = {
      {"abc", 5, "abc  "},
      {"abcdef", 4, "abcd"},
      {"abc", 0, ""},
      {"abc", 3, "abc"},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 4, "\xC3\xA9\xC3\xA9\xC3\xA9 "},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 4, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
      {"abcd\u2026", 6, "abcd\u2026 "},
  };
  for (const Case& c : cases) EXPECT_EQ(fit_to_width(c.text, c.width), c.expected);
}

TEST(Format, PostDate) {
  using namespace std::chrono;
  const auto at = [](year_month_day d, hours h, minutes m) {
    return api::Timestamp{sys_days{d} + h + m};
  };
  // A single-digit day is padded with a space to two columns. A time late in the day keeps that
  // day.
  EXPECT_EQ(format_post_date(at(2025y / January / 5, 23h, 30min)), "Jan  5");
  EXPECT_EQ(format_post_date(at(2025y / February / 28, 22h, 30min)), "Feb 28");
  EXPECT_EQ(format_post_date(at(2025y / December / 31, 0h, 0min)), "Dec 31");
  // A date before 1970 gives a negative count since the epoch and still formats.
  EXPECT_EQ(format_post_date(at(1969y / July / 20, 20h, 17min)), "Jul 20");
}

}  // namespace
}  // namespace inkra::ui
