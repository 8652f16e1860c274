#pragma once

#include <string_view>

namespace inkra::markup::testing {

// How much of a Markdown text survives HTML → Markdown → HTML: the same bytes, the
// same document tree, or neither (the conversion failing counts as neither).
enum class Survival { Exact, SameTree, Lost };

// Renders `markdown` with cmark, converts the HTML back and renders that again.
Survival round_trip(std::string_view markdown);

}  // namespace inkra::markup::testing
