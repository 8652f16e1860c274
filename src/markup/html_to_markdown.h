#pragma once

#include <string>
#include <string_view>

#include "base/error.h"

namespace inkra::markup {

// The CommonMark text that renders back to `html` (read as a fragment of a page's
// body); what Markdown cannot express stays as HTML. Accepts any bytes (invalid UTF-8
// is read with replacement characters) and returns valid UTF-8; fails when the HTML
// nests too deeply to convert.
Result<std::string> html_to_markdown(std::string_view html);

}  // namespace inkra::markup
