#include "markup/source_coverage.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

  Status check() {
    if (!in_order_) return fail("The HTML parser moved part of the HTML elsewhere");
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
};

void cover(Coverage& coverage, const GumboNode& node) {
  if ((node.parse_flags & GUMBO_INSERTION_FOSTER_PARENTED) != 0) coverage.mark_moved();
  if (node.type == GUMBO_NODE_DOCUMENT || is_element(node)) {
    if (is_element(node)) coverage.add(node.v.element.original_tag);
    for (const GumboNode* child : children_of(node)) cover(coverage, *child);
    // The parser takes any end tag of an unknown name as closing an unknown element;
    // one of another name a browser drops.
    bool stray =
        is_element(node) && node.v.element.tag == GUMBO_TAG_UNKNOWN && end_tag(node).empty();
    if (is_element(node) && !stray) coverage.add(node.v.element.original_end_tag);
    return;
  }
  coverage.add_in_order(node.v.text.original_text);
}

}  // namespace

Status check_source_kept(const GumboNode& root, std::string_view source) {
  Coverage coverage(source);
  cover(coverage, root);
  return coverage.check();
}

}  // namespace inkra::markup::detail
