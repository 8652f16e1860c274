/*
 * Renders parsed HTML as a single-line canonical text of its tree, starting at the parser's root
 * node. Each element is written as an opening tag with its attributes sorted, then its children in
 * order, then a closing tag. Text is quoted, and its white space is folded except inside pre or
 * textarea. Comments are kept, and any node type not handled is skipped.
 */
#include "markup/document_tree.h"

#include <gumbo.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "markup/parsed_html.h"

namespace inkra::markup::detail {
namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Known tags use gumbo's normalized name; unknown ones take the source tag text, which
// gumbo_tag_from_original_text trims to the bare name, then lowered.
std::string name_of(const GumboElement& element) {
  if (element.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(element.tag);
  GumboStringPiece name = element.original_tag;
  gumbo_tag_from_original_text(&name);
  return ascii::lowered(std::string_view(name.data, name.length));
}

void write(std::string& out, const GumboNode& node, bool preformatted) {
  switch (node.type) {
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_CDATA: {
      std::string text =
          preformatted ? std::string(node.v.text.text) : folded_white_space(node.v.text.text);
      if (!text.empty()) out += "\"" + text + "\"";
      return;
    }
    // Text made only of white space is dropped unless it lies under pre or textarea.
    case GUMBO_NODE_WHITESPACE:
      if (preformatted) out += "\"" + std::string(node.v.text.text) + "\"";
      return;
    case GUMBO_NODE_COMMENT:
      out += "<!--" + std::string(node.v.text.text) + "-->";
      return;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE:
      break;
    default:
      return;
  }
  const GumboElement& element = node.v.element;
  std::string name = name_of(element);
  std::vector<std::pair<std::string, std::string>> attributes;
  for (unsigned i = 0; i < element.attributes.length; ++i) {
    const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
    attributes.emplace_back(attribute->name, attribute->value);
  }
  // Pair ordering sorts by name, then by value, so source attribute order never changes the
  // output.
  std::sort(attributes.begin(), attributes.end());
  out += "<" + name;
  for (const auto& [key, value] : attributes) out += " " + key + "=\"" + value + "\"";
  out += ">";
  // Preformatting passes to every descendant, not just direct children.
  bool inner_pre =
      preformatted || element.tag == GUMBO_TAG_PRE || element.tag == GUMBO_TAG_TEXTAREA;
  for (unsigned i = 0; i < element.children.length; ++i) {
    write(out, *static_cast<const GumboNode*>(element.children.data[i]), inner_pre);
  }
  out += "</" + name + ">";
}

}  // namespace

// Runs of white space collapse to one space, and leading and trailing runs are dropped, so "  a \n
// b " gives "a b".
std::string folded_white_space(std::string_view text) {
  std::string out;
  bool space = false;
  for (char c : text) {
    if (is_space(c)) {
      space = true;
      continue;
    }
    if (space && !out.empty()) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

std::string normalized_tree(std::string_view html) {
  ParsedHtml parsed(html);
  std::string out;
  // A null root yields an empty string.
  if (parsed.root() != nullptr) write(out, *parsed.root(), false);
  return out;
}

}  // namespace inkra::markup::detail
