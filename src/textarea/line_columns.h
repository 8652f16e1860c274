#pragma once

#include <cstddef>
#include <string_view>

// Where the characters of one line fall on screen: tabs reach the next tab stop,
// wide characters take two cells, marks and format characters none.
namespace inkra::textarea {

// The cells a character takes when it starts at display column `at`; expects a
// tab width of at least 1.
std::size_t cell_width(char32_t c, std::size_t at, std::size_t tab_width);

// The display column at which character `column` of a valid line starts; past the
// end, the column just after the line.
std::size_t display_column(std::string_view line, std::size_t column, std::size_t tab_width);

}  // namespace inkra::textarea
