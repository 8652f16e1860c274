#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Words of a text: longest runs of characters that are not Unicode white space. A line
// end is white space, so no word runs across lines and the count of a text is the sum
// of its lines' counts. Any bytes are accepted: an invalid one is not white space.
namespace inkra::textarea {

// Returns the number of words in the lines. One pass over the bytes.
std::size_t count_words(const std::vector<std::string>& lines);

// Where a change of the text takes place, for counting what it does to the words.
struct WordSurroundings {
  // The change starts at the text's start, a line's start or after white space.
  bool blank_before = true;
  // What follows the change is a character that is not white space.
  bool word_after = false;
};

// Returns how many words the text gains (negative: loses) when `removed` is replaced by
// `inserted` in the given surroundings; line feeds in either stand for line ends. Costs
// a pass over the two pieces only.
std::ptrdiff_t word_count_change(std::string_view removed, std::string_view inserted,
                                 WordSurroundings around);

}  // namespace inkra::textarea
