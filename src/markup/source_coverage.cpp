#include "markup/source_coverage.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "markup/html_node.h"

namespace inkra::markup::detail {
namespace {

// Source ranges, as offsets, that the tree's nodes were read from.
class Coverage {
 public:
  explicit Coverage(std::string_view source) : source_(source) {}

  void add(const GumboStringPiece& piece) {
    if (piece.data == nullptr || piece.length == 0) return;
    auto begin = static_cast<std::size_t>(piece.data - source_.data());
    spans_.emplace_back(begin, begin + piece.length);
  }

  // Adds a text or comment, which must start after the previous one.
  void add_in_order(const GumboStringPiece& piece) {
    if (piece.data == nullptr || piece.length == 0) return;
    auto begin = static_cast<std::size_t>(piece.data - source_.data());
    if (begin < last_text_) in_order_ = false;
    last_text_ = begin;
    add(piece);
  }

  void mark_moved() { in_order_ = false; }
  void mark_dropped() { dropped_ = true; }

  Status check() {
    if (!in_order_) return fail("The HTML parser moved part of the HTML elsewhere");
    if (dropped_) return fail("The HTML parser dropped a tag inside a text");
    // The walk meets the spans nearly in source order; only misnested markup needs a sort.
    if (!std::is_sorted(spans_.begin(), spans_.end())) std::sort(spans_.begin(), spans_.end());
    std::size_t covered = 0;
    for (const auto& [begin, end] : spans_) {
      if (begin > covered && !only_white_space(covered, begin)) return dropped(covered);
      covered = std::max(covered, end);
    }
    if (!only_white_space(covered, source_.size())) return dropped(covered);
    return {};
  }

 private:
  bool only_white_space(std::size_t begin, std::size_t end) const {
    std::string_view gap = source_.substr(begin, end - begin);
    return gap.find_first_not_of(" \t\n\r\f") == std::string_view::npos;
  }

  Status dropped(std::size_t from) const {
    std::size_t at = source_.find_first_not_of(" \t\n\r\f", from);
    return fail("The HTML parser dropped the HTML at byte " + std::to_string(at));
  }

  std::string_view source_;
  std::vector<std::pair<std::size_t, std::size_t>> spans_;
  std::size_t last_text_ = 0;
  bool in_order_ = true;
  bool dropped_ = false;
};

// True when `text` holds what starts a start tag in HTML text. (An end tag the parser
// drops takes nothing with it.)
bool holds_tag_start(std::string_view text) {
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    if (at + 1 < text.size() && ascii::is_alpha(text[at + 1])) return true;
  }
  return false;
}

// The source position of the node's own text or start tag; none for what the parser
// made up or copied.
const char* source_position(const GumboNode& node) {
  if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE) {
    return node.v.text.original_text.length > 0 ? node.v.text.original_text.data : nullptr;
  }
  if (node.type != GUMBO_NODE_ELEMENT || is_transparent(node)) return nullptr;
  return node.v.element.original_tag.length > 0 ? node.v.element.original_tag.data : nullptr;
}

// True when a child of `node` (a text, an element) stands before a sibling element whose
// start tag the source wrote before it: the table rules move what a table cannot hold
// to before the table.
bool holds_node_moved_before(const GumboNode& node) {
  auto children = children_of(node);
  const char* first_later_tag = nullptr;
  for (std::size_t i = children.size(); i-- > 0;) {
    const char* at = source_position(*children[i]);
    if (at == nullptr) continue;
    if (first_later_tag != nullptr && first_later_tag < at) return true;
    if (children[i]->type == GUMBO_NODE_ELEMENT &&
        (first_later_tag == nullptr || at < first_later_tag)) {
      first_later_tag = at;
    }
  }
  return false;
}

void cover(Coverage& coverage, const GumboNode& node) {
  if ((node.parse_flags & GUMBO_INSERTION_FOSTER_PARENTED) != 0) coverage.mark_moved();
  if (node.type == GUMBO_NODE_DOCUMENT || is_element(node)) {
    if (is_element(node)) coverage.add(node.v.element.original_tag);
    for (const GumboNode* child : children_of(node)) cover(coverage, *child);
    if (holds_node_moved_before(node)) coverage.mark_moved();
    // An end tag of another name that the parser took as this element's end (an unknown
    // element takes any unknown name) is one a browser drops; the writer leaves it out.
    // (Formatting the parser cloned to repair misnesting takes the source's end tag.)
    if (is_element(node) && (is_transparent(node) || !end_tag(node).empty())) {
      coverage.add(node.v.element.original_end_tag);
    }
    return;
  }
  const GumboStringPiece& original = node.v.text.original_text;
  if (node.type != GUMBO_NODE_COMMENT && !holds_verbatim_text(*node.parent) &&
      holds_tag_start(std::string_view(original.data, original.length))) {
    // The parser joined the text around a start tag it dropped into one node.
    coverage.mark_dropped();
  }
  coverage.add_in_order(original);
}

}  // namespace

Status check_source_kept(const GumboNode& root, std::string_view source) {
  Coverage coverage(source);
  cover(coverage, root);
  return coverage.check();
}

bool holds_mended_formatting(const GumboNode& node) {
  constexpr unsigned MENDED =
      GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT | GUMBO_INSERTION_ADOPTION_AGENCY_CLONED;
  if (node.type != GUMBO_NODE_ELEMENT && node.type != GUMBO_NODE_TEMPLATE &&
      node.type != GUMBO_NODE_DOCUMENT) {
    return false;
  }
  if ((node.parse_flags & MENDED) != 0) return true;
  for (const GumboNode* child : children_of(node)) {
    if (holds_mended_formatting(*child)) return true;
  }
  return false;
}

}  // namespace inkra::markup::detail
