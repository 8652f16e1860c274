#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "textarea/cursor.h"

// Splicing text into and out of a list of lines; a line feed in a text stands for
// the break between two lines. Positions must lie inside the lines.
namespace inkra::textarea {

// A place in the lines as a row and a byte offset at a character boundary.
struct BytePosition {
  std::size_t row = 0;
  std::size_t byte = 0;
};

// The position just after `text` when it is inserted at `start`.
Cursor end_of_text(Cursor start, std::string_view text);

// Inserts `text` at `at`, splitting lines at its line feeds.
void insert_text(std::vector<std::string>& lines, BytePosition at, std::string_view text);

// Removes the text from `from` up to `to` (not before it) and returns it, lines
// joined by line feeds.
std::string remove_text(std::vector<std::string>& lines, BytePosition from, BytePosition to);

}  // namespace inkra::textarea
