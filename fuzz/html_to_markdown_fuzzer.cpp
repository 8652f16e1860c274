// Any HTML converts to Markdown or to an error value: no crash, no hang, and the
// Markdown is always valid UTF-8 that cmark can render again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/utf8.h"
#include "markup/html_to_markdown.h"
#include "markup/markdown_to_html.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view html(reinterpret_cast<const char*>(data), size);
  auto markdown = inkra::markup::html_to_markdown(html);
  if (!markdown) return 0;
  if (!inkra::utf8::is_valid(*markdown)) std::abort();
  inkra::markup::markdown_to_html(*markdown);
  return 0;
}
