/*
 * Tests parse_rfc3339. Accepted texts must land on the expected UTC instant after their offset is
 * applied, and refused texts must give a message that contains the reason.
 */
#include <gtest/gtest.h>

#include "api/rfc3339.h"

namespace inkra::api {
namespace {

using namespace std::chrono;

struct TimestampCase {
  const char* text;
  sys_days date;
  microseconds time_of_day;
};

TEST(Rfc3339, ConvertsEveryOffsetToUtc) {
  // Lower-case t and z are accepted. A seventh fractional digit is dropped, giving 123456 µs.
  // -00:30 turns 10:30 into 11:00 UTC. -01:00 moves 23:59:59.5 on the 2024 leap day to 00:59:59.5
  // on 1 March. Year 0 is accepted.
  const TimestampCase cases[] = {
      {"2025-01-15T10:30:00Z", 2025y / January / 15, hours{10} + minutes{30}},
      {"2025-01-15t10:30:00z", 2025y / January / 15, hours{10} + minutes{30}},
      {"2025-01-15T10:30:00.123456+02:00", 2025y / January / 15,
       hours{8} + minutes{30} + microseconds{123456}},
      {"2025-01-15T10:30:00.1234567-00:30", 2025y / January / 15, hours{11} + microseconds{123456}},
      {"2025-03-01T00:30:00+02:00", 2025y / February / 28, hours{22} + minutes{30}},
      {"2024-02-29T23:59:59.5-01:00", 2024y / March / 1,
       minutes{59} + seconds{59} + milliseconds{500}},
      {"0000-01-01T00:00:00Z", 0y / January / 1, microseconds{0}},
  };
  for (const TimestampCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parse_rfc3339(c.text);
    ASSERT_TRUE(parsed) << parsed.error().message();
    EXPECT_EQ(*parsed, Timestamp{c.date} + c.time_of_day);
  }
}

TEST(Rfc3339, RefusesIncompleteOrNonexistentTimes) {
  // Refused texts include a leap second, 24:00, an offset of a full day, an offset without its
  // colon, a missing seconds field, a dot without digits, a space in place of T, trailing text, a
  // two-digit year and empty input.
  const std::pair<const char*, const char*> cases[] = {
      {"2025-01-15", "no time"},
      {"2025-01-15T10:30:00", "no UTC offset"},
      {"2025-02-29T10:30:00Z", "no such date"},
      {"2025-13-01T10:30:00Z", "no such date"},
      {"2025-04-31T10:30:00Z", "no such date"},
      {"2025-01-15T24:00:00Z", "no such time"},
      {"2025-01-15T23:59:60Z", "no such time"},
      {"2025-01-15T10:30:00+24:00", "no such UTC offset"},
      {"2025-01-15T10:30:00+0200", "expected a UTC offset"},
      {"2025-01-15T10:30Z", "expected a time"},
      {"2025-01-15T10:30:00.Z", "expected digits"},
      {"2025-01-15 10:30:00Z", "expected 'T'"},
      {"2025-01-15T10:30:00Zjunk", "unexpected text"},
      {"25-01-15T10:30:00Z", "not an RFC 3339 date"},
      {"", "not an RFC 3339 date"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    const auto parsed = parse_rfc3339(text);
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().message().find(reason), std::string::npos) << parsed.error().message();
  }
}

}  // namespace
}  // namespace inkra::api
