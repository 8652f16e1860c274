#pragma once

#include <string>
#include <string_view>

#include "base/error.h"

namespace inkra::markup {

// The CommonMark text that renders back to `html` (read as a fragment of a page's
// body); what Markdown cannot express stays as HTML. Accepts any bytes (invalid UTF-8
// is read with replacement characters) and returns valid UTF-8. A top-level block that
// the parser could read only by dropping or moving part of it, or that cannot be written
// so that it reads back the same, stays as the HTML the source wrote, when the whole then
// reads back as the same tree. Fails when the HTML nests too deeply to convert, and when
// no such Markdown exists.
Result<std::string> html_to_markdown(std::string_view html);

}  // namespace inkra::markup
