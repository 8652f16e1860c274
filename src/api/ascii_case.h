#pragma once

#include <algorithm>
#include <string_view>

// Comparing protocol names (header names, schemes, host names) as HTTP does: ASCII
// letters alike in either case, every other byte only itself.
namespace inkra::api {

// Returns `c` in lower case when it is an ASCII capital, else unchanged.
constexpr char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// True when `a` and `b` are the same text but for the case of ASCII letters.
inline bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

}  // namespace inkra::api
