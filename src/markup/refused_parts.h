#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace inkra::markup::detail {

// The Markdown of the HTML of one part of a post on its own, or nothing where the
// converter refuses it.
using PartConverter = std::function<std::optional<std::string>(std::string_view html)>;

// The Markdown of a post that `convert` refuses as a whole: each run of its top-level
// parts that `convert` takes written as Markdown, each part it refuses kept as the raw
// HTML block the source wrote. Nothing when no part or every part is refused, when a
// refused part cannot stand as an HTML block, or when the Markdown would not read back as
// the tree `html` makes.
std::optional<std::string> markdown_keeping_refused_parts(std::string_view html,
                                                          const PartConverter& convert);

}  // namespace inkra::markup::detail
