/*
 * Parses HTML with Gumbo through detail::ParsedHtml and reduces the tree to forms the tests can
 * compare: the non-space characters of its text, its words with block edges as blanks, whether the
 * parser repaired misnested formatting, and whether the parse kept the whole source. Each public
 * function parses its input afresh and walks the tree from the root. The recursive helpers descend
 * only through element nodes, and all but one also through template nodes. The helpers return
 * early on every other node type.
 */
#include "markup/html_tree.h"

#include <gumbo.h>

#include "base/ascii.h"
#include "base/utf8.h"
#include "markup/document_tree.h"
#include "markup/html_node.h"
#include "markup/html_syntax.h"
#include "markup/parsed_html.h"
#include "markup/source_coverage.h"

namespace inkra::markup::fixtures {
namespace {

// Only the five characters HTML counts as white space are matched, so a vertical tab or a
// non-breaking space stays in the text.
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
  // White-space-only text nodes are dropped here along with comments, because only text and CDATA
  // nodes are read above.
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

// Unlike collect_text, white space is kept. An element that parts words is wrapped in blanks, so
// "a<div>c</div>" gives "a c " while "a<b>c</b>" gives "ac".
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

// A node counts as repaired if Gumbo flagged it as a reconstructed formatting element or as an
// adoption-agency clone. The search is depth-first and stops at the first hit.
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

// True when a text of the tree spans a tag the parser dropped (a stray end tag), which
// leaves the texts around it one.
bool joins_text_around_a_tag(const GumboNode& node) {
  if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE) {
    std::string_view original(node.v.text.original_text.data, node.v.text.original_text.length);
    // The original text is the source slice the node came from. A '<' starts a tag only when a '/'
    // or a letter follows it, so "3 < 4" and "a <1" do not count.
    for (std::size_t at = original.find('<'); at != std::string_view::npos;
         at = original.find('<', at + 1)) {
      if (at + 1 < original.size() &&
          (original[at + 1] == '/' || ascii::is_alpha(original[at + 1]))) {
        return true;
      }
    }
    return false;
  }
  // Comments, CDATA and template nodes end the search here, so tags inside a template are never
  // looked at.
  if (node.type != GUMBO_NODE_ELEMENT) return false;
  // Raw text elements hold tags as text.
  if (detail::holds_verbatim_text(node)) return false;
  const GumboVector& children = node.v.element.children;
  for (unsigned i = 0; i < children.length; ++i) {
    if (joins_text_around_a_tag(*static_cast<const GumboNode*>(children.data[i]))) return true;
  }
  return false;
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

bool repairs_formatting(std::string_view html) {
  detail::ParsedHtml parsed(html);
  return has_repaired_formatting(*parsed.root());
}

bool parsed_whole(std::string_view html) {
  // The source is made valid UTF-8 and passed through with_line_feeds before parsing.
  // check_source_kept is then given this same prepared text, so positions in the parse line up
  // with it.
  std::string text = detail::with_line_feeds(utf8::to_valid(html));
  detail::ParsedHtml parsed(text);
  return parsed.root() != nullptr && detail::check_source_kept(*parsed.root(), text) &&
         !joins_text_around_a_tag(*parsed.root());
}

// Each character of part is searched for from just past the previous match. "ac" holds in "abc"
// but "ca" does not, and an empty part always holds.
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
  detail::ParsedHtml parsed(html);
  std::string out;
  collect_words(out, *parsed.root());
  return detail::folded_white_space(out);
}

}  // namespace inkra::markup::fixtures
