#pragma once

#include <string>
#include <string_view>

namespace inkra::markup {

// The HTML that plain CommonMark (no extensions) makes of `markdown`; raw HTML in the
// text passes through unchanged. Accepts any bytes (invalid UTF-8 is read with
// replacement characters), never fails, and returns valid UTF-8.
std::string markdown_to_html(std::string_view markdown);

}  // namespace inkra::markup
