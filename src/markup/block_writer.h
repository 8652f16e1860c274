#pragma once

#include <gumbo.h>

#include <optional>
#include <span>
#include <string>

namespace inkra::markup::detail {

// The Markdown of a document's top-level nodes: blocks separated by blank lines, with
// every element Markdown cannot express kept as an HTML block. The tree must be no
// deeper than the nesting guard allows (the writer recurses once per level). Nothing when
// some node cannot be written so that it reads back the same.
std::optional<std::string> document_markdown(std::span<GumboNode* const> nodes);

// True for a node the writer takes as a block of its own rather than as part of a
// paragraph's inline content.
bool is_block_node(const GumboNode& node);

}  // namespace inkra::markup::detail
