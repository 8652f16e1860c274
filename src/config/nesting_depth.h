#pragma once

#include <cstddef>
#include <string_view>

namespace inkra::config {

// How deep the TOML reader may have to descend, and so recurse, for a settings file: far
// more than any file of ours or a person's holds, and far less than exhausts the stack,
// also in a sanitizer build whose frames are larger.
inline constexpr std::size_t MAX_NESTING_DEPTH = 512;

// Whether some value of the TOML text `text` lies more than `limit` levels deep, counted
// on the text alone: each name of the table header above it, each name but the last of
// its own dotted key and of the dotted keys of the inline tables around it, and each
// array or inline table around it. Strings and comments are skipped by TOML's rules;
// where the text is not TOML the count may only come out higher, never lower, up to the
// first place a reader would refuse.
bool nests_deeper_than(std::string_view text, std::size_t limit);

}  // namespace inkra::config
