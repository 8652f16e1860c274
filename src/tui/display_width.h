#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace inkra::tui {

// Terminal cells of a text as the buffer lays it out: an emoji presentation sequence
// (ZWJ sequence, modifier sequence, flag, keycap, emoji with VS16) takes two, as one
// glyph; East Asian Wide and Fullwidth characters take two, marks and zero-width format
// characters none, every other character (ambiguous ones and invalid bytes included)
// one. Counting stops once it reaches `limit`.
std::size_t display_width(std::string_view text, std::size_t limit = SIZE_MAX);

}  // namespace inkra::tui
