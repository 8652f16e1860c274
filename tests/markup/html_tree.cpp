#include "markup/html_tree.h"

#include <gumbo.h>

#include "markup/document_tree.h"
#include "markup/parsed_html.h"

namespace inkra::markup::fixtures {
namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

void collect_text(std::string& out, const GumboNode& node) {
  if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_CDATA) {
    for (char c : std::string_view(node.v.text.text)) {
      if (!is_space(c)) out += c;
    }
    return;
  }
  if (node.type != GUMBO_NODE_ELEMENT && node.type != GUMBO_NODE_TEMPLATE) return;
  const GumboVector& children = node.v.element.children;
  for (unsigned i = 0; i < children.length; ++i) {
    collect_text(out, *static_cast<const GumboNode*>(children.data[i]));
  }
}

}  // namespace

std::string normalized_tree(std::string_view html) {
  return detail::normalized_tree(html);
}

std::string text_characters(std::string_view html) {
  detail::ParsedHtml parsed(html);
  std::string out;
  collect_text(out, *parsed.root());
  return out;
}

}  // namespace inkra::markup::fixtures
