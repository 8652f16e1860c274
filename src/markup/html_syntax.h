#pragma once

#include <cstddef>
#include <string>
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

// True when a line of `text` after its first opens an HTML block that can interrupt a
// paragraph (kinds 1 to 6), up to three blanks before it allowed.
bool later_line_opens_html_block(std::string_view text);

// True when `text` holds a line of nothing but blanks and tabs between two line feeds,
// which ends a paragraph or an HTML block of kind 6 or 7.
bool has_blank_line(std::string_view text);

// True when a line of `text` after its first starts (after blanks) with a character
// that may open a block and so end a paragraph (quote, heading, list, rule, fence,
// HTML): inside a paragraph, raw HTML spanning lines must not hold such a line.
bool continuation_opens_block(std::string_view text);

// True when `text` holds a character that HTML reads as U+FFFD when it stands in the
// source as itself (C0 and C1 controls other than white space, noncharacters): only a
// character reference keeps it, and CommonMark writes its text unreferenced.
bool has_unwritable_character(std::string_view text);

// The text with every occurrence of `from` (not empty) replaced by `to`, left to right.
std::string replaced_all(std::string_view text, std::string_view from, std::string_view to);

// The text with each NUL byte as U+FFFD, as the parser reads one in a tag and CommonMark
// reads one anywhere.
std::string nul_as_replacement(std::string_view text);

// The text with each carriage return, alone or before a line feed, as one line feed: the
// HTML parser reads its input so, and Markdown then holds one kind of line end.
std::string with_line_feeds(std::string text);

// True when CommonMark reads the whole of `text` as one inline comment, processing
// instruction, declaration or CDATA section.
bool is_inline_markup_declaration(std::string_view text);

}  // namespace inkra::markup::detail
