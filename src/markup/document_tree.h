#pragma once

#include <string>
#include <string_view>

namespace inkra::markup::detail {

// A canonical text of the tree a browser builds from `html` (as a body fragment):
// attributes sorted, white space between elements dropped and runs of white space in
// text folded into one blank, except inside <pre> and <textarea>. Equal texts mean
// equal documents as far as a reader can see.
std::string normalized_tree(std::string_view html);

}  // namespace inkra::markup::detail
