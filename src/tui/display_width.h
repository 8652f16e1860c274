#pragma once

#include <cstddef>
#include <string_view>

namespace inkra::tui {

// Terminal cells of a text as the buffer lays it out: East Asian Wide and Fullwidth
// characters take two, marks and zero-width format characters none, every other
// character (ambiguous ones and invalid bytes included) one.
std::size_t display_width(std::string_view text);

}  // namespace inkra::tui
