#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inkra::markup::fixtures {

// One of CommonMark's numbered examples: its number, section and Markdown.
struct CommonMarkExample {
  int number = 0;
  std::string markdown;
  std::string section;
};

// The examples of a JSON array of objects with "example", "section" and "markdown" fields (other
// fields are read and dropped); nothing when the text is not such an array.
std::optional<std::vector<CommonMarkExample>> parse_commonmark_examples(std::string_view json);

// The examples of the file at `path`; nothing when it is missing or unreadable.
std::optional<std::vector<CommonMarkExample>> load_commonmark_examples(const std::string& path);

}  // namespace inkra::markup::fixtures
