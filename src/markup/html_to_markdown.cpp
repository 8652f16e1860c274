#include "markup/html_to_markdown.h"

#include <gumbo.h>

#include <memory>

#include "base/utf8.h"
#include "markup/block_writer.h"
#include "markup/html_node.h"
#include "markup/html_syntax.h"
#include "markup/nesting_guard.h"
#include "markup/source_coverage.h"

namespace inkra::markup {
namespace {

GumboOptions fragment_options() {
  GumboOptions options = kGumboDefaultOptions;
  // The error list grows with every misnested tag and makes deep input quadratic.
  options.max_errors = 0;
  // As a fragment of a body, so a leading <style> or <title> stays where it was written.
  options.fragment_context = GUMBO_TAG_BODY;
  options.fragment_namespace = GUMBO_NAMESPACE_HTML;
  return options;
}

}  // namespace

Result<std::string> html_to_markdown(std::string_view html) {
  // The writer copies source bytes into HTML blocks, so they must be valid first.
  std::string text = utf8::is_valid(html) ? std::string(html) : utf8::to_valid(html);
  text = detail::with_line_feeds(std::move(text));
  if (auto depth = detail::check_nesting(text); !depth) {
    return fail("Could not convert the HTML to Markdown", std::move(depth.error()));
  }
  const GumboOptions options = fragment_options();
  auto destroy = [&options](GumboOutput* output) { gumbo_destroy_output(&options, output); };
  std::unique_ptr<GumboOutput, decltype(destroy)> output(
      gumbo_parse_with_options(&options, text.data(), text.size()), destroy);
  if (!output || output->root == nullptr) return fail("Could not parse the HTML");
  // A repair that drops or moves source text would lose it silently: the editor shows
  // the HTML as it is instead.
  if (auto kept = detail::check_source_kept(*output->root, text); !kept) {
    return fail("Could not convert the HTML to Markdown", std::move(kept.error()));
  }
  auto written = detail::document_markdown(detail::children_of(*output->root));
  if (!written) return fail("Could not convert the HTML to Markdown");
  std::string markdown = std::move(*written);
  // gumbo can decode an overlong numeric reference next to a NUL into a stray byte.
  if (!utf8::is_valid(markdown)) markdown = utf8::to_valid(markdown);
  return markdown;
}

}  // namespace inkra::markup
