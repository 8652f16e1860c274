#pragma once

#include <gumbo.h>

#include <string_view>

#include "base/error.h"

namespace inkra::markup::detail {

// Succeeds when the tree that gumbo built from `source` still holds all of it: every
// character other than white space belongs to a tag, a text or a comment of the tree,
// and the texts and comments stand in the order the source wrote them. Fails where the
// parser repaired the HTML by dropping source text (a doctype, a stray end tag, a tag cut
// off at the end) or by moving it (content that the table rules move out of a table).
Status check_source_kept(const GumboNode& root, std::string_view source);

// True when the parser reopened or cloned formatting elements below `node` to mend
// misnested tags: a tree the source does not spell out, which a second reading of HTML
// written for it may mend otherwise.
bool holds_mended_formatting(const GumboNode& node);

}  // namespace inkra::markup::detail
