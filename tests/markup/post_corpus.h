#pragma once

#include <span>
#include <string_view>

namespace inkra::markup::testing {

// A named blog post in Markdown, as a writer would type it.
struct SamplePost {
  std::string_view name;
  std::string_view markdown;
};

// Realistic posts mixing every notation a blog uses, raw HTML included.
std::span<const SamplePost> sample_posts();

}  // namespace inkra::markup::testing
