#pragma once

#include <string_view>

namespace inkra::markup::fixtures {

// How much of a Markdown text survives HTML → Markdown → HTML: the same bytes, the
// same document tree, the HTML refused by the converter (the editor then shows it as it
// is, so nothing is lost), or neither.
enum class Survival { Exact, SameTree, Refused, Lost };

// Renders `markdown` with cmark, converts the HTML back and renders that again.
Survival round_trip(std::string_view markdown);

}  // namespace inkra::markup::fixtures
