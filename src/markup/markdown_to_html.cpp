#include "markup/markdown_to_html.h"

#include <cmark.h>

#include <cstdlib>
#include <memory>

#include "base/utf8.h"

namespace inkra::markup {

std::string markdown_to_html(std::string_view markdown) {
  // cmark copies invalid bytes into its HTML as they are; read them as replacement
  // characters, as the HTML reader does.
  if (!utf8::is_valid(markdown)) return markdown_to_html(utf8::to_valid(markdown));
  // Without the unsafe option cmark replaces raw HTML with a comment, and a post
  // that holds a table or an embed would lose it on every save.
  std::unique_ptr<char, decltype(&std::free)> html(
      cmark_markdown_to_html(markdown.data(), markdown.size(), CMARK_OPT_UNSAFE), &std::free);
  if (!html) return {};
  return std::string(html.get());
}

}  // namespace inkra::markup
