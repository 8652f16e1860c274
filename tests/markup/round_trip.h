#pragma once

#include <string>
#include <string_view>

namespace inkra::markup::fixtures {

// How much of a Markdown text survives HTML → Markdown → HTML: the same bytes, the
// same document tree, the HTML refused by the converter (the editor then shows it as it
// is, so nothing is lost), or neither.
enum class Survival { Exact, SameTree, Refused, Lost };

// Renders `markdown` with cmark, converts the HTML back and renders that again.
Survival round_trip(std::string_view markdown);

// The paragraph the editing tests type at a post's end.
inline constexpr std::string_view ADDED_PARAGRAPH = "Added at the end.";

// The Markdown with `ADDED_PARAGRAPH` typed at its end as the editor takes it: after
// the last line, Enter twice and the words.
std::string edited_at_end(std::string_view markdown);

}  // namespace inkra::markup::fixtures
