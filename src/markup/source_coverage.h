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

}  // namespace inkra::markup::detail
