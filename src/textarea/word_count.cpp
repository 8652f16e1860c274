#include "textarea/word_count.h"

#include <array>
#include <cstdint>

#include "base/unicode.h"
#include "base/utf8.h"

namespace inkra::textarea {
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

// The word starts in a piece of text (a character that is not white space after one
// that is, or after the piece's start when `after_blank`), and whether it ends in white
// space (an empty piece ends as it began).
struct WordScan {
  std::size_t starts = 0;
  bool ends_blank = true;
};

WordScan scan_words(std::string_view text, bool after_blank) {
  std::size_t starts = 0;
  bool in_word = !after_blank;
  for (std::size_t pos = 0; pos < text.size();) {
    const ByteClass byte_class = BYTE_CLASSES[static_cast<unsigned char>(text[pos])];
    bool space = byte_class == ByteClass::Space;
    if (byte_class == ByteClass::MaybeSpace) {
      const utf8::Decoded decoded = utf8::decode(text, pos);
      space = unicode::is_white_space(decoded.code_point);
      pos += decoded.length;
    } else {
      ++pos;
    }
    starts += static_cast<std::size_t>(!space && !in_word);
    in_word = !space;
  }
  return {starts, !in_word};
}

}  // namespace

std::size_t count_words(const std::vector<std::string>& lines) {
  std::size_t words = 0;
  for (const std::string& line : lines) words += scan_words(line, true).starts;
  return words;
}

std::ptrdiff_t word_count_change(std::string_view removed, std::string_view inserted,
                                 WordSurroundings around) {
  // Only starts inside the piece change, and the start of the word after it, which is
  // one exactly when the piece ends in white space.
  const auto counted = [&](std::string_view piece) {
    const WordScan scan = scan_words(piece, around.blank_before);
    return static_cast<std::ptrdiff_t>(scan.starts + (around.word_after && scan.ends_blank));
  };
  return counted(inserted) - counted(removed);
}

}  // namespace inkra::textarea
