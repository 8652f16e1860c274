#pragma once

#include <optional>
#include <string>
#include <string_view>

// Writing text so that CommonMark reads it back as the same characters: backslash
// escapes, code-span fences, link destinations and titles, autolink checks.
namespace inkra::markup::detail {

// Where the next character of an inline text falls within its block.
struct LinePosition {
  bool at_line_start = true;  // nothing written yet on the current line
  bool first_line = true;     // no line ending written yet in the block
};

// How a line feed inside a text is written.
enum class LineFeeds {
  SoftBreak,  // as a line ending of the block (paragraphs, setext headings)
  Reference,  // as `&#10;`, for one-line blocks such as ATX headings
};

// Appends `text` escaped so that it reads back as plain characters. Line feeds become
// breaks per `feeds`, white space around a soft break and at the start of a line is
// dropped (HTML collapses it), and `position` is advanced. `before_element` tells that
// an element follows the text directly.
void append_text(std::string& out, std::string_view text, LinePosition& position, LineFeeds feeds,
                 bool before_element);

// Appends the text escaped for use inside a link title or image description, with line
// feeds as character references: nothing in it starts a block.
void append_flat_text(std::string& out, std::string_view text);

// The code span showing `content` verbatim; empty when no code span can (an empty text,
// or one holding a line ending, which CommonMark would turn into a blank).
std::optional<std::string> code_span(std::string_view content);

// The link destination reading back as `url`, in angle brackets when it holds blanks
// or parentheses; empty when it holds a control character.
std::optional<std::string> link_destination(std::string_view url);

// The quoted link title reading back as `title`.
std::string link_title(std::string_view title);

// The fenced code block's info string reading back as `language`.
std::string info_string(std::string_view language);

// The URL as CommonMark's HTML renderer writes it into an href: unsafe bytes percent-
// encoded, existing escapes kept.
std::string normalized_href(std::string_view url);

// True when `<text>` is a CommonMark URI autolink.
bool is_uri_autolink(std::string_view text);

// True when `<text>` is a CommonMark email autolink.
bool is_email_autolink(std::string_view text);

}  // namespace inkra::markup::detail
