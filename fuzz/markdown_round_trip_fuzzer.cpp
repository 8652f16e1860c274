// Markdown as a writer types it comes back from the service as cmark's HTML; converted
// to Markdown and rendered again it must be the same document (or the converter refuses
// it, and the editor shows the HTML). The Markdown the converter writes is its own fixed
// point: converting what it renders gives the same Markdown again. Where raw HTML in the
// Markdown misnests inline formatting, the document is the parser's repair, which the
// converter's HTML may repair otherwise: there only the fixed point is checked. Where
// the parser drops or moves part of the HTML (a stray end tag), the converter keeps those
// parts as the HTML they were or writes the text around them as it stands, and the
// second Markdown, when there is one, need only render the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "markup/html_to_markdown.h"
#include "markup/html_tree.h"
#include "markup/markdown_to_html.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view markdown(reinterpret_cast<const char*>(data), size);
  std::string html = inkra::markup::markdown_to_html(markdown);
  auto converted = inkra::markup::html_to_markdown(html);
  if (!converted) return 0;
  std::string again = inkra::markup::markdown_to_html(*converted);
  using inkra::markup::fixtures::normalized_tree;
  bool whole = inkra::markup::fixtures::parsed_whole(html);
  if (whole && !inkra::markup::fixtures::repairs_formatting(html) &&
      normalized_tree(again) != normalized_tree(html)) {
    std::abort();
  }
  auto twice = inkra::markup::html_to_markdown(again);
  if (!twice) {
    if (whole) std::abort();
    return 0;
  }
  if (whole ? *twice != *converted
            : normalized_tree(inkra::markup::markdown_to_html(*twice)) != normalized_tree(again)) {
    std::abort();
  }
  return 0;
}
