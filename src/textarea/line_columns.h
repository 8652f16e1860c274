#pragma once

#include <cstddef>

// Where the characters of one line fall on screen: tabs reach the next tab stop,
// wide characters take two cells, marks and format characters none.
namespace inkra::textarea {

// The cells a character takes when it starts at display column `at`; expects a
// tab width of at least 1.
std::size_t cell_width(char32_t c, std::size_t at, std::size_t tab_width);

}  // namespace inkra::textarea
