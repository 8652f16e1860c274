#pragma once

#include <string_view>

#include "api/records.h"
#include "base/error.h"

namespace inkra::api {

// The UTC instant of an RFC 3339 date and time such as 2025-01-15T10:30:00.123+02:00:
// a date, 'T' (or 't'), a time with optional fraction (kept to the microsecond) and an
// offset 'Z' (or 'z') or +HH:MM / -HH:MM. A text without a time or an offset, or with
// a date or time that does not exist (a leap second included), fails with the reason.
Result<Timestamp> parse_rfc3339(std::string_view text);

}  // namespace inkra::api
