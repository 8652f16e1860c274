#pragma once

#include <cstddef>
#include <string_view>

// How CommonMark reads raw HTML: which lines open an HTML block and which tags it
// accepts inline. The writer uses these to tell whether HTML it emits survives.
namespace inkra::markup::detail {

// The length of the CommonMark open tag (`<name attr="v" />`) at the start of `text`,
// or 0 when the text does not start with one.
std::size_t open_tag_length(std::string_view text);

// The length of the CommonMark closing tag (`</name >`) at the start of `text`, or 0.
std::size_t closing_tag_length(std::string_view text);

// The kind (1 to 7) of HTML block that a line starting with `text` opens, or 0 when
// it opens none. `text` may run past the line; only its first line is read.
int html_block_kind(std::string_view text);

// True for the tag names that open a kind-6 HTML block (lower case expected).
bool is_block_tag_name(std::string_view name);

}  // namespace inkra::markup::detail
