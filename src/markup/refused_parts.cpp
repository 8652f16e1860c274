#include "markup/refused_parts.h"

#include <algorithm>
#include <vector>

#include "markup/document_tree.h"
#include "markup/html_syntax.h"
#include "markup/markdown_to_html.h"
#include "markup/top_level_parts.h"

namespace inkra::markup::detail {
namespace {

std::string without_final_line_feeds(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

std::optional<std::string> markdown_keeping_refused_parts(std::string_view html,
                                                          const PartConverter& convert) {
  std::optional<std::vector<HtmlPart>> parts = top_level_parts(html);
  if (!parts) return std::nullopt;
  auto source_of = [&](const HtmlPart& first, const HtmlPart& last) {
    return html.substr(first.begin, last.end - first.begin);
  };
  std::vector<std::optional<std::string>> alone;
  alone.reserve(parts->size());
  for (const HtmlPart& part : *parts) alone.push_back(convert(source_of(part, part)));
  const auto refused =
      static_cast<std::size_t>(std::count(alone.begin(), alone.end(), std::nullopt));
  // A post refused in every part is HTML through and through: the editor shows it as it is.
  // One refused in none is refused for how its parts meet, which converting them together
  // meets again.
  if (refused == parts->size() || refused == 0) return std::nullopt;
  std::vector<std::string> blocks;
  for (std::size_t i = 0; i < parts->size();) {
    if (!alone[i]) {
      // CommonMark reads a NUL as U+FFFD: written so, the Markdown reads the same and
      // converts to itself again.
      blocks.push_back(nul_as_replacement(source_of((*parts)[i], (*parts)[i])));
      ++i;
      continue;
    }
    // Parts converted together keep what each says of the one before it (two lists in
    // a row take different markers, for one).
    std::size_t end = i + 1;
    while (end < parts->size() && alone[end]) ++end;
    std::optional<std::string> run =
        end == i + 1 ? std::move(alone[i]) : convert(source_of((*parts)[i], (*parts)[end - 1]));
    if (!run) return std::nullopt;
    std::string markdown = without_final_line_feeds(std::move(*run));
    if (!markdown.empty()) blocks.push_back(std::move(markdown));
    i = end;
  }
  std::string out;
  for (const std::string& block : blocks) {
    if (!out.empty()) out += "\n\n";
    out += block;
  }
  out += '\n';
  // The parts were converted apart from the HTML around them, which can read them
  // otherwise (formatting reopened across blocks, a raw block CommonMark ends early).
  if (normalized_tree(markdown_to_html(out)) != normalized_tree(html)) return std::nullopt;
  return out;
}

}  // namespace inkra::markup::detail
