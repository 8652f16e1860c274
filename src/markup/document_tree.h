#pragma once

#include <string>
#include <string_view>

namespace inkra::markup::detail {

// A canonical text of the tree a browser builds from `html` (as a body fragment):
// attributes sorted, white space between elements dropped and runs of white space in
// text folded into one blank, except inside <pre> and <textarea>. Equal texts mean
// equal documents as far as a reader can see.
std::string normalized_tree(std::string_view html);

// `text` with each run of HTML white space one blank and none at its ends.
std::string folded_white_space(std::string_view text);

}  // namespace inkra::markup::detail
