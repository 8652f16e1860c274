#pragma once

#include <span>
#include <string_view>

namespace inkra::markup::fixtures {

// A named blog post in Markdown, as a writer would type it.
struct SamplePost {
  std::string_view name;
  std::string_view markdown;
};

// Realistic posts mixing every notation a blog uses, raw HTML included.
std::span<const SamplePost> sample_posts();

// A named post body as another editor or platform stores it.
struct WebEditorPost {
  std::string_view name;
  std::string_view html;
};

// HTML the way block editors, rich-text editors, static-site generators and pasted
// documents write it: pretty-printed, commented, highlighted, full of entities and of
// characters that mean something in Markdown (web_editor_posts.cpp).
std::span<const WebEditorPost> web_editor_posts();

}  // namespace inkra::markup::fixtures
