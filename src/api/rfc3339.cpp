/*
 * Turns RFC 3339 text into a UTC instant. A Cursor holds the only state, reading fixed-width digit
 * fields and single separators from left to right. parse_rfc3339 chains those reads for the date,
 * the time, an optional fraction and the offset, and fails at the first missing or out-of-range
 * piece. It then sums the parts and subtracts the offset.
 */
#include "api/rfc3339.h"

#include <optional>

namespace inkra::api {
namespace {

using namespace std::chrono;

// A cursor over the text that reads fixed-width digit fields and separators.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  // The value of `width` decimal digits, or none.
  std::optional<int> digits(std::size_t width) {
    // pos_ never passes the text's end, so this subtraction cannot wrap; a short remainder fails
    // without moving the cursor.
    if (text_.size() - pos_ < width) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < width; ++i) {
      const char c = text_[pos_ + i];
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    pos_ += width;
    return value;
  }

  // True, with it consumed, when the next character is one of `choices`.
  bool take(std::string_view choices) {
    if (pos_ >= text_.size() || choices.find(text_[pos_]) == std::string_view::npos) {
      return false;
    }
    ++pos_;
    return true;
  }

  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  bool at_end() const { return pos_ == text_.size(); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The fraction of a second after the '.', cut to whole microseconds.
std::optional<microseconds> fraction(Cursor& cursor) {
  long long micros = 0;
  int count = 0;
  while (cursor.peek() >= '0' && cursor.peek() <= '9') {
    // peek has just seen a digit, so this one-digit read always succeeds.
    const int digit = *cursor.digits(1);
    // Digits past the sixth are read but dropped, which cuts rather than rounds: ".1234567" gives
    // 123456 µs.
    if (count < 6) micros = micros * 10 + digit;
    ++count;
  }
  if (count == 0) return std::nullopt;
  // Scales a short fraction up: ".5" reads as 5, then is multiplied by 10 five times, giving
  // 500000 µs.
  for (int i = count; i < 6; ++i) micros *= 10;
  return microseconds(micros);
}

}  // namespace

Result<Timestamp> parse_rfc3339(std::string_view text) {
  Cursor cursor(text);
  const auto year = cursor.digits(4);
  // Each read runs only if the one before it succeeded, so the first gap stops the rest and one
  // message covers them all.
  const bool dash1 = year && cursor.take("-");
  const auto month = dash1 ? cursor.digits(2) : std::nullopt;
  const bool dash2 = month && cursor.take("-");
  const auto day = dash2 ? cursor.digits(2) : std::nullopt;
  if (!day) return fail("not an RFC 3339 date");
  const year_month_day date{std::chrono::year(*year), std::chrono::month(unsigned(*month)),
                            std::chrono::day(unsigned(*day))};
  // ok() rejects a month of 0 or 13 and any day past the month's end, such as Feb 30.
  if (!date.ok()) return fail("no such date");
  if (cursor.at_end()) return fail("no time");
  if (!cursor.take("Tt")) return fail("expected 'T' after the date");

  const auto hour = cursor.digits(2);
  const bool colon1 = hour && cursor.take(":");
  const auto minute = colon1 ? cursor.digits(2) : std::nullopt;
  const bool colon2 = minute && cursor.take(":");
  const auto second = colon2 ? cursor.digits(2) : std::nullopt;
  if (!second) return fail("expected a time HH:MM:SS");
  // A seconds field of 60 is refused here, so a leap second fails.
  if (*hour > 23 || *minute > 59 || *second > 59) return fail("no such time");
  microseconds sub_second{0};
  if (cursor.take(".")) {
    const auto part = fraction(cursor);
    if (!part) return fail("expected digits after '.'");
    sub_second = *part;
  }

  minutes offset{0};
  if (cursor.at_end()) return fail("no UTC offset");
  if (!cursor.take("Zz")) {
    const bool east = cursor.peek() == '+';
    if (!cursor.take("+-")) return fail("expected a UTC offset");
    const auto offset_hours = cursor.digits(2);
    const bool colon = offset_hours && cursor.take(":");
    const auto offset_minutes = colon ? cursor.digits(2) : std::nullopt;
    if (!offset_minutes) return fail("expected a UTC offset +HH:MM or -HH:MM");
    if (*offset_hours > 23 || *offset_minutes > 59) return fail("no such UTC offset");
    offset = hours(*offset_hours) + minutes(*offset_minutes);
    if (!east) offset = -offset;
  }
  if (!cursor.at_end()) return fail("unexpected text after the UTC offset");

  const sys_days days{date};
  // Subtracting the offset gives UTC: 10:30+02:00 becomes 08:30 on the same day.
  return Timestamp{days} + hours(*hour) + minutes(*minute) + seconds(*second) + sub_second - offset;
}

}  // namespace inkra::api
