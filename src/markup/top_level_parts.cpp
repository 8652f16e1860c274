#include "markup/top_level_parts.h"

#include <gumbo.h>

#include <algorithm>

#include "markup/block_writer.h"
#include "markup/html_node.h"
#include "markup/nesting_guard.h"
#include "markup/parsed_html.h"

namespace inkra::markup {
namespace {

constexpr std::string_view WHITE_SPACE = " \t\n\r\f";

// The source a node and its subtree were read from, from the first byte to the last.
class Extent {
 public:
  explicit Extent(std::string_view source) : source_(source) {}

  void add(const GumboNode& node) {
    if (detail::is_element(node)) {
      add(node.v.element.original_tag);
      for (const GumboNode* child : detail::children_of(node)) add(*child);
      add(node.v.element.original_end_tag);
    } else if (node.type != GUMBO_NODE_DOCUMENT) {
      add(node.v.text.original_text);
    }
  }

  // The extent without white space at either end; nothing when it holds no other byte.
  std::optional<HtmlPart> part(PartKind kind) const {
    if (begin_ >= end_) return std::nullopt;
    std::string_view text = source_.substr(begin_, end_ - begin_);
    std::size_t first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos) return std::nullopt;
    std::size_t last = text.find_last_not_of(WHITE_SPACE);
    return HtmlPart{begin_ + first, begin_ + last + 1, kind};
  }

 private:
  void add(const GumboStringPiece& piece) {
    // Elements the parser implied have no source; a copy of one keeps its original's.
    const char* start = source_.data();
    if (piece.data == nullptr || piece.length == 0 || piece.data < start ||
        piece.data + piece.length > start + source_.size()) {
      return;
    }
    auto offset = static_cast<std::size_t>(piece.data - start);
    begin_ = std::min(begin_, offset);
    end_ = std::max(end_, offset + piece.length);
  }

  std::string_view source_;
  std::size_t begin_ = std::string_view::npos;
  std::size_t end_ = 0;
};

bool only_white_space(std::string_view text) {
  return text.find_first_not_of(WHITE_SPACE) == std::string_view::npos;
}

// The parts of the top-level nodes, sorted, with those that overlap joined, and runs of
// inline content joined across the white space between them.
std::vector<HtmlPart> joined_parts(std::vector<HtmlPart> parts, std::string_view source) {
  std::stable_sort(parts.begin(), parts.end(),
                   [](const HtmlPart& a, const HtmlPart& b) { return a.begin < b.begin; });
  std::vector<HtmlPart> out;
  for (const HtmlPart& part : parts) {
    if (!out.empty()) {
      HtmlPart& last = out.back();
      bool overlaps = part.begin < last.end;
      bool one_run = last.kind == PartKind::Inline && part.kind == PartKind::Inline &&
                     only_white_space(source.substr(last.end, part.begin - last.end));
      if (overlaps || one_run) {
        last.end = std::max(last.end, part.end);
        if (part.kind != last.kind) last.kind = PartKind::Inline;
        continue;
      }
    }
    out.push_back(part);
  }
  return out;
}

// The parts with what lies between them that is not white space added as dropped.
std::vector<HtmlPart> with_dropped_source(const std::vector<HtmlPart>& parts,
                                          std::string_view source) {
  std::vector<HtmlPart> out;
  std::size_t covered = 0;
  auto add_gap = [&](std::size_t until) {
    std::string_view between = source.substr(covered, until - covered);
    std::size_t first = between.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos) return;
    std::size_t last = between.find_last_not_of(WHITE_SPACE);
    out.push_back(HtmlPart{covered + first, covered + last + 1, PartKind::Dropped});
  };
  for (const HtmlPart& part : parts) {
    add_gap(part.begin);
    out.push_back(part);
    covered = part.end;
  }
  add_gap(source.size());
  return out;
}

}  // namespace

std::optional<std::vector<HtmlPart>> top_level_parts(std::string_view html) {
  if (!detail::check_nesting(html)) return std::nullopt;
  detail::ParsedHtml parsed(html);
  if (parsed.root() == nullptr) return std::nullopt;
  std::vector<HtmlPart> parts;
  for (const GumboNode* node : detail::children_of(*parsed.root())) {
    Extent extent(html);
    extent.add(*node);
    PartKind kind = detail::is_block_node(*node) ? PartKind::Block : PartKind::Inline;
    if (auto part = extent.part(kind)) parts.push_back(*part);
  }
  return with_dropped_source(joined_parts(std::move(parts), html), html);
}

}  // namespace inkra::markup
