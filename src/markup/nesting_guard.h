#pragma once

#include <cstddef>
#include <string_view>

#include "base/error.h"

namespace inkra::markup::detail {

// The deepest element nesting that HTML is parsed with; deeper posts are refused
// before parsing, which would take time growing with depth squared.
inline constexpr std::size_t MAX_NESTING = 64;

// Succeeds when the start tags of `html` left open (end tags the HTML parser may imply
// aside) never nest deeper than `limit`; fails otherwise. Reads the text once.
Status check_nesting(std::string_view html, std::size_t limit = MAX_NESTING);

}  // namespace inkra::markup::detail
