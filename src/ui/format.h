#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "api/records.h"

// Fitting values into the screens' fixed columns. Lengths count characters (Unicode
// scalar values), not bytes and not terminal cells.
namespace inkra::ui {

// A count as "999", "12.3k" or "1.0M": one correctly rounded decimal, the unit
// chosen before rounding (999,950 gives "1000.0k").
std::string format_compact_count(std::uint64_t n);

// The text when it has at most `max_chars` characters, else its first max_chars − 1
// characters and "…"; a cut to 0 or 1 characters gives "…" alone.
std::string truncate_with_ellipsis(std::string_view text, std::size_t max_chars);

// Exactly `width` characters: the text padded with blanks or cut between characters.
std::string fit_to_width(std::string_view text, std::size_t width);

// The UTC calendar date as "Mar  5": month abbreviation, blank, day in two columns.
std::string format_post_date(api::Timestamp t);

}  // namespace inkra::ui
