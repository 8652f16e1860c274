#include "editor/word_count.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "base/unicode.h"
#include "base/utf8.h"

namespace inkra::editor {
namespace {

// What one byte of UTF-8 tells about the character it belongs to. Every white-space
// character beyond ASCII starts with one of the lead bytes C2, E1, E2 or E3, so only
// those need decoding; any other byte belongs to a character that is not white space
// (or stands alone as an invalid one, which is not white space either).
enum class ByteClass : std::uint8_t { Word, Space, MaybeSpace };

constexpr std::array<ByteClass, 256> BYTE_CLASSES = [] {
  std::array<ByteClass, 256> table{};
  table.fill(ByteClass::Word);
  for (unsigned c = 0x09; c <= 0x0D; ++c) table[c] = ByteClass::Space;
  table[' '] = ByteClass::Space;
  for (unsigned c : {0xC2u, 0xE1u, 0xE2u, 0xE3u}) table[c] = ByteClass::MaybeSpace;
  return table;
}();

std::size_t count_line_words(std::string_view line) {
  std::size_t words = 0;
  bool in_word = false;
  for (std::size_t pos = 0; pos < line.size();) {
    const ByteClass byte_class = BYTE_CLASSES[static_cast<unsigned char>(line[pos])];
    bool space = byte_class == ByteClass::Space;
    if (byte_class == ByteClass::MaybeSpace) {
      const utf8::Decoded decoded = utf8::decode(line, pos);
      space = unicode::is_white_space(decoded.code_point);
      pos += decoded.length;
    } else {
      ++pos;
    }
    // A word starts wherever a non-space follows a space or the line's start.
    words += static_cast<std::size_t>(!space && !in_word);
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
