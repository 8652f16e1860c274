#pragma once

#include <gumbo.h>

#include <optional>
#include <span>
#include <string>

#include "markup/markdown_escape.h"

namespace inkra::markup::detail {

// The Markdown of a run of inline nodes forming one block's text, from the block's
// first character: emphasis, code spans, links, images, breaks and escaped text; what
// Markdown cannot say stays as inline HTML. Leading and trailing white space is dropped
// and a break at the very end is written as HTML, which CommonMark keeps there. Nothing
// when a node cannot be written so that it reads back the same (a comment that no
// inline form keeps).
std::optional<std::string> inline_markdown(std::span<const GumboNode* const> nodes,
                                           LineFeeds feeds);

}  // namespace inkra::markup::detail
