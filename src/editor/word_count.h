#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace inkra::editor {

// Returns the number of words in the lines: longest runs of characters that are not
// Unicode white space, counted line by line. One pass over the bytes; any bytes accepted.
std::size_t count_words(const std::vector<std::string>& lines);

}  // namespace inkra::editor
