#pragma once

#include <string>
#include <string_view>

namespace inkra::markup {

// The HTML that plain CommonMark (no extensions) makes of `markdown`; raw HTML in the
// text passes through unchanged. Accepts any bytes and never fails.
std::string markdown_to_html(std::string_view markdown);

}  // namespace inkra::markup
