#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inkra::markup::testing {

// One example of CommonMark's specification: its number, section and Markdown.
struct SpecExample {
  int number = 0;
  std::string markdown;
  std::string section;
};

// The examples of a JSON array of objects with "example", "section" and "markdown" fields (other
// fields are read and dropped); nothing when the text is not such an array.
std::optional<std::vector<SpecExample>> parse_spec_examples(std::string_view json);

// The examples of the file at `path`; nothing when it is missing or unreadable.
std::optional<std::vector<SpecExample>> load_spec_examples(const std::string& path);

}  // namespace inkra::markup::testing
