#include "markup/round_trip.h"

#include "markup/html_to_markdown.h"
#include "markup/html_tree.h"
#include "markup/markdown_to_html.h"

namespace inkra::markup::fixtures {

Survival round_trip(std::string_view markdown) {
  std::string html = markdown_to_html(markdown);
  auto converted = html_to_markdown(html);
  if (!converted) return Survival::Refused;
  std::string again = markdown_to_html(*converted);
  if (again == html) return Survival::Exact;
  return normalized_tree(again) == normalized_tree(html) ? Survival::SameTree : Survival::Lost;
}

std::string edited_at_end(std::string_view markdown) {
  // The editor's lines end where the text's line feeds are; the last one starts none.
  if (markdown.ends_with('\n')) markdown.remove_suffix(1);
  return std::string(markdown) + "\n\n" + std::string(ADDED_PARAGRAPH);
}

}  // namespace inkra::markup::fixtures
