#include "editor/word_count.h"

#include <array>
#include <string_view>

#include "base/unicode.h"
#include "base/utf8.h"

namespace inkra::editor {
namespace {

// White space among the ASCII bytes: tab to carriage return, and the blank.
constexpr std::array<bool, 128> ASCII_SPACE = [] {
  std::array<bool, 128> table{};
  for (unsigned char c = 0x09; c <= 0x0D; ++c) table[c] = true;
  table[' '] = true;
  return table;
}();

std::size_t count_line_words(std::string_view line) {
  std::size_t words = 0;
  bool in_word = false;
  for (std::size_t pos = 0; pos < line.size();) {
    const auto byte = static_cast<unsigned char>(line[pos]);
    bool space = false;
    if (byte < 0x80) {
      space = ASCII_SPACE[byte];
      ++pos;
    } else {
      const utf8::Decoded decoded = utf8::decode(line, pos);
      space = unicode::is_white_space(decoded.code_point);
      pos += decoded.length;
    }
    if (!space && !in_word) ++words;
    in_word = !space;
  }
  return words;
}

}  // namespace

std::size_t count_words(const std::vector<std::string>& lines) {
  std::size_t words = 0;
  for (const std::string& line : lines) words += count_line_words(line);
  return words;
}

}  // namespace inkra::editor
