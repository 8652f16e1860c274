#pragma once

#include <string>
#include <string_view>

#include "base/error.h"

namespace inkra::markup {

// The CommonMark text that renders back to `html` (read as a fragment of a page's
// body); what Markdown cannot express stays as HTML. Accepts any bytes (invalid UTF-8
// is read with replacement characters) and returns valid UTF-8; fails when the HTML
// nests too deeply to convert, when the parser could read it only by dropping or moving
// part of it, or when some of it cannot be written so that it reads back the same.
Result<std::string> html_to_markdown(std::string_view html);

}  // namespace inkra::markup
