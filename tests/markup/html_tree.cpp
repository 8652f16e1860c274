#include "markup/html_tree.h"

#include <gumbo.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "base/ascii.h"

namespace inkra::markup::fixtures {
namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string folded(std::string_view text) {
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
      std::string text = preformatted ? std::string(node.v.text.text) : folded(node.v.text.text);
      if (!text.empty()) out += "\"" + text + "\"";
      return;
    }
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
  std::sort(attributes.begin(), attributes.end());
  out += "<" + name;
  for (const auto& [key, value] : attributes) out += " " + key + "=\"" + value + "\"";
  out += ">";
  bool inner_pre =
      preformatted || element.tag == GUMBO_TAG_PRE || element.tag == GUMBO_TAG_TEXTAREA;
  for (unsigned i = 0; i < element.children.length; ++i) {
    write(out, *static_cast<const GumboNode*>(element.children.data[i]), inner_pre);
  }
  out += "</" + name + ">";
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

// True for the elements whose edges part the words around them.
bool parts_words(const GumboElement& element) {
  switch (element.tag) {
    case GUMBO_TAG_A:
    case GUMBO_TAG_ABBR:
    case GUMBO_TAG_B:
    case GUMBO_TAG_CODE:
    case GUMBO_TAG_EM:
    case GUMBO_TAG_I:
    case GUMBO_TAG_KBD:
    case GUMBO_TAG_S:
    case GUMBO_TAG_SPAN:
    case GUMBO_TAG_STRONG:
    case GUMBO_TAG_SUB:
    case GUMBO_TAG_SUP:
    case GUMBO_TAG_U:
      return false;
    default:
      return true;
  }
}

void collect_words(std::string& out, const GumboNode& node) {
  if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_CDATA ||
      node.type == GUMBO_NODE_WHITESPACE) {
    out += node.v.text.text;
    return;
  }
  if (node.type != GUMBO_NODE_ELEMENT && node.type != GUMBO_NODE_TEMPLATE) return;
  bool parts = parts_words(node.v.element);
  if (parts) out += ' ';
  const GumboVector& children = node.v.element.children;
  for (unsigned i = 0; i < children.length; ++i) {
    collect_words(out, *static_cast<const GumboNode*>(children.data[i]));
  }
  if (parts) out += ' ';
}

// The text that `describe` makes of the tree of `html`, parsed as a fragment of a body.
template <class Describe>
std::string described_tree(std::string_view html, Describe describe) {
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;
  options.fragment_context = GUMBO_TAG_BODY;
  options.fragment_namespace = GUMBO_NAMESPACE_HTML;
  GumboOutput* output = gumbo_parse_with_options(&options, html.data(), html.size());
  std::string out;
  describe(out, *output->root);
  gumbo_destroy_output(&options, output);
  return out;
}

bool has_repaired_formatting(const GumboNode& node) {
  constexpr unsigned REPAIRED =
      GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT | GUMBO_INSERTION_ADOPTION_AGENCY_CLONED;
  if (node.type != GUMBO_NODE_ELEMENT && node.type != GUMBO_NODE_TEMPLATE) return false;
  if ((node.parse_flags & REPAIRED) != 0) return true;
  const GumboVector& children = node.v.element.children;
  for (unsigned i = 0; i < children.length; ++i) {
    if (has_repaired_formatting(*static_cast<const GumboNode*>(children.data[i]))) return true;
  }
  return false;
}

}  // namespace

std::string normalized_tree(std::string_view html) {
  return described_tree(html,
                        [](std::string& out, const GumboNode& root) { write(out, root, false); });
}

std::string text_characters(std::string_view html) {
  return described_tree(html, collect_text);
}

bool repairs_formatting(std::string_view html) {
  bool repaired = false;
  described_tree(html, [&repaired](std::string&, const GumboNode& root) {
    repaired = has_repaired_formatting(root);
  });
  return repaired;
}

bool holds_in_order(std::string_view part, std::string_view whole) {
  std::size_t at = 0;
  for (char c : part) {
    at = whole.find(c, at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return true;
}

std::string visible_words(std::string_view html) {
  return folded(described_tree(html, collect_words));
}

}  // namespace inkra::markup::fixtures
