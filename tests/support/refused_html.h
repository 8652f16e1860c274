#pragma once

#include <string_view>

namespace inkra::test_support {

// A post body the HTML converter refuses whole, so the editor shows it as HTML: one block
// holding a table the parser takes text out of, a paragraph whose lines Markdown would
// read as a list item and an ordered item, and a paragraph that Markdown would read,
// after its blank line, as code.
inline constexpr std::string_view REFUSED_HTML =
    "<div class=\"post\">\n"
    "<p>Intro line\n"
    "* not a list\n"
    "1999. A fine year</p>\n"
    "\n"
    "    <p>Indented after a blank line</p>\n"
    "<table><tr><td>x</td></tr>moved</table>\n"
    "</div>";

}  // namespace inkra::test_support
