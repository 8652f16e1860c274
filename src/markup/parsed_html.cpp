#include "markup/parsed_html.h"

namespace inkra::markup::detail {
namespace {

GumboOptions fragment_options() {
  GumboOptions options = kGumboDefaultOptions;
  // The error list grows with every misnested tag and makes deep input quadratic.
  options.max_errors = 0;
  options.fragment_context = GUMBO_TAG_BODY;
  options.fragment_namespace = GUMBO_NAMESPACE_HTML;
  return options;
}

}  // namespace

ParsedHtml::ParsedHtml(std::string_view html) {
  const GumboOptions options = fragment_options();
  output_.reset(gumbo_parse_with_options(&options, html.data(), html.size()));
}

void ParsedHtml::Destroy::operator()(GumboOutput* output) const {
  const GumboOptions options = fragment_options();
  gumbo_destroy_output(&options, output);
}

}  // namespace inkra::markup::detail
