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

}  // namespace inkra::markup::fixtures
