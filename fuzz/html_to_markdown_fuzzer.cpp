// Any HTML converts to Markdown or to an error value: no crash, no hang, and the
// Markdown is always valid UTF-8 that cmark renders back into a tree holding every text
// character of the input's tree, in order. A conversion that cannot keep them must fail,
// so the editor shows the HTML itself. What the converter writes is its own fixed point:
// the HTML it renders converts back to the same Markdown. (Where the parser drops or
// moves part of the input, the converter keeps those parts as the HTML they were, which
// may read otherwise the second time, and where it repairs misnested formatting, the
// HTML written for the repair may be repaired otherwise: there the second Markdown, when
// there is one, must render the same document.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/utf8.h"
#include "markup/html_to_markdown.h"
#include "markup/html_tree.h"
#include "markup/markdown_to_html.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view html(reinterpret_cast<const char*>(data), size);
  auto markdown = inkra::markup::html_to_markdown(html);
  if (!markdown) return 0;
  if (!inkra::utf8::is_valid(*markdown)) std::abort();
  // gumbo can decode an overlong numeric reference next to a NUL into a stray byte,
  // which the converter replaces: compare valid texts.
  auto text_of = [](std::string_view tree_html) {
    return inkra::utf8::to_valid(inkra::markup::fixtures::text_characters(tree_html));
  };
  std::string before = text_of(inkra::utf8::to_valid(html));
  std::string rendered = inkra::markup::markdown_to_html(*markdown);
  if (!inkra::markup::fixtures::holds_in_order(before, text_of(rendered))) std::abort();
  auto again = inkra::markup::html_to_markdown(rendered);
  bool whole = inkra::markup::fixtures::parsed_whole(html) &&
               !inkra::markup::fixtures::repairs_formatting(html);
  if (!again) {
    if (whole) std::abort();
    return 0;
  }
  using inkra::markup::fixtures::normalized_tree;
  if (whole
          ? *again != *markdown
          : normalized_tree(inkra::markup::markdown_to_html(*again)) != normalized_tree(rendered)) {
    std::abort();
  }
  return 0;
}
