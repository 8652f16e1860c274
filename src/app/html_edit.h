#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace inkra::app {

// The HTML `opened` with the writer's edit in it, for a post whose HTML the editor showed
// as it is: `lines` are the editor's text, which began as the editor lines of `opened`.
// Lines the writer left as they were go back byte for byte, line ends included; what the
// writer changed is read as Markdown where it stands between top-level blocks and as HTML
// elsewhere (the rule is beside the code).
std::string edited_html(std::string_view opened, const std::vector<std::string>& lines);

}  // namespace inkra::app
