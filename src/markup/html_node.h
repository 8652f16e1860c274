#pragma once

#include <gumbo.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

// Read access to gumbo's tree and a serializer that writes a subtree back as the HTML
// it came from, so markup the writer cannot express survives as it was written.
namespace inkra::markup::detail {

// The node's children; empty for text, comments and the like.
std::span<GumboNode* const> children_of(const GumboNode& node);

// True for elements and templates.
bool is_element(const GumboNode& node);

// True for an HTML element that has no content and no end tag (br, img, hr...).
bool is_void(const GumboNode& node);

// The element's tag name in lower case, taken from the source for unknown tags; empty
// for anything that is not an element.
std::string element_name(const GumboNode& node);

// True for an HTML element named `name` (lower case).
bool is_html_element(const GumboNode& node, std::string_view name);

// True for an element whose content keeps every character of white space as written or
// is not read as HTML at all (pre, textarea, script, style...): Markdown cannot write it,
// and a line feed added after its start tag would change it.
bool holds_verbatim_text(const GumboNode& node);

// True for an element the parser copied or reopened (formatting carried across a block):
// the source never wrote it there, so the writer looks through it to its children.
bool is_transparent(const GumboNode& node);

// The value of the element's attribute `name`, or nullptr when absent.
const char* attribute_value(const GumboNode& node, const char* name);

// The number of attributes of an element (0 for other nodes).
std::size_t attribute_count(const GumboNode& node);

// The text of an element whose children are all text; nothing when one is not.
std::optional<std::string> text_content(const GumboNode& node);

// The start tag as written in the source when that is a valid inline tag for CommonMark
// (without blank lines), else one rebuilt from the element's name and attributes, or the
// source's own when an attribute's name fits in no such tag; empty for an element the
// parser implied.
std::string start_tag(const GumboNode& node);

// The tag as written when a paragraph can hold it as it stands (no blank line, no line
// that would open a block), else the same tag on one line.
std::string inline_tag(std::string_view tag);

// The end tag as written in the source (without blank lines), or empty when the source
// left it implied.
std::string end_tag(const GumboNode& node);

// Whether HTML written into Markdown may hold blank lines: inside an HTML block that
// ends at one (kinds 6 and 7) and inside a paragraph, it may not.
enum class BlankLines { Keep, Avoid };

// Appends the node and its subtree as HTML, reusing the source's own text wherever
// the parser kept it. With `BlankLines::Avoid`, the line breaks of preformatted text and
// of attribute values that would leave a blank line are written as character references;
// blank lines elsewhere (white space HTML collapses, comments, scripts) are left to the
// caller to drop.
void append_html(std::string& out, const GumboNode& node,
                 BlankLines blank_lines = BlankLines::Keep);

// The comment (or what the parser read as one) written so that CommonMark keeps it as
// one piece of inline HTML and a browser reads the same comment text from it; nothing
// when no such form exists.
std::optional<std::string> inline_comment(const GumboNode& node);

}  // namespace inkra::markup::detail
