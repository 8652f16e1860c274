/*
 * Finds the targets of word and paragraph cursor moves. Each character is sorted as blank, word or
 * other. A Walker steps a row, byte and column position one character at a time across line ends,
 * and a line end reads as blank. Each word move skips runs of one class in a fixed order, so it
 * costs only the characters it passes. Paragraph moves scan whole lines instead and test each one
 * for being all white space.
 */
#include "textarea/word_motion.h"

#include <string_view>

#include "base/unicode.h"
#include "base/utf8.h"

namespace inkra::textarea {
namespace {

enum class CharClass { Blank, Word, Other };

// Letters, the underscore, numbers and combining marks all count as word characters, so "x_1" is
// one word and a mark stays with its letter.
CharClass classify(char32_t c) {
  if (unicode::is_white_space(c)) return CharClass::Blank;
  if (c == U'_' || unicode::is_alphabetic(c)) return CharClass::Word;
  switch (unicode::category(c)) {
    case unicode::Category::DecimalNumber:
    case unicode::Category::LetterNumber:
    case unicode::Category::OtherNumber:
    case unicode::Category::NonspacingMark:
    case unicode::Category::EnclosingMark:
      return CharClass::Word;
    default:
      return CharClass::Other;
  }
}

bool is_continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// Steps through the text character by character, line ends included, counting the
// column as it goes, so that a walk costs the characters it passes.
class Walker {
 public:
  // The byte offset comes from place_of, while the column is taken from the cursor and then
  // counted by each step.
  Walker(const MotionText& text, Cursor at)
      : text_(text), row_(at.row), byte_(text.place_of(at).byte), column_(at.column) {}

  bool at_start() const { return row_ == 0 && byte_ == 0; }
  bool at_end() const { return row_ + 1 == text_.lines.size() && byte_ == line().size(); }

  // A line end reads as blank, so no word run goes past it and word moves cross lines as if over
  // white space.
  CharClass class_after() const {
    if (byte_ == line().size()) return CharClass::Blank;
    return classify(utf8::decode(line(), byte_).code_point);
  }
  CharClass class_before() const {
    if (byte_ == 0) return CharClass::Blank;
    return classify(utf8::decode(line(), previous_byte()).code_point);
  }

  void forward() {
    if (byte_ < line().size()) {
      byte_ += utf8::decode(line(), byte_).length;
      ++column_;
    } else if (row_ + 1 < text_.lines.size()) {
      ++row_;
      byte_ = 0;
      column_ = 0;
    }
  }
  void back() {
    if (byte_ > 0) {
      byte_ = previous_byte();
      --column_;
    } else if (row_ > 0) {
      --row_;
      // Column npos is used to reach the end of the row above, which gives both its byte length
      // and its column.
      const LinePlace end = text_.place_of({row_, std::string::npos});
      byte_ = end.byte;
      column_ = end.column;
    }
  }

  Cursor position() const { return {row_, column_}; }

 private:
  const std::string& line() const { return text_.lines[row_]; }
  // Backs over UTF-8 continuation bytes to the lead byte of the previous character; callers call
  // it only when byte_ is above 0.
  std::size_t previous_byte() const {
    std::size_t pos = byte_ - 1;
    while (pos > 0 && is_continuation(line()[pos])) --pos;
    return pos;
  }

  const MotionText& text_;
  std::size_t row_;
  std::size_t byte_;
  std::size_t column_;
};

bool is_blank_line(std::string_view line) {
  for (std::size_t pos = 0; pos < line.size();) {
    const utf8::Decoded d = utf8::decode(line, pos);
    if (!unicode::is_white_space(d.code_point)) return false;
    pos += d.length;
  }
  return true;
}

}  // namespace

// Skips the blanks before the cursor, then the run of whichever class precedes it. For "ab  cd"
// from column 4, it goes back over two spaces to column 2, then over "ab" to column 0.
Cursor previous_word_start(const MotionText& text, Cursor from) {
  Walker walk(text, from);
  while (!walk.at_start() && walk.class_before() == CharClass::Blank) walk.back();
  const CharClass word = walk.class_before();
  while (!walk.at_start() && walk.class_before() == word) walk.back();
  return walk.position();
}

Cursor next_word_start(const MotionText& text, Cursor from) {
  Walker walk(text, from);
  const CharClass word = walk.class_after();
  // Starting on a blank skips only blanks; otherwise the current run is left first.
  if (word != CharClass::Blank) {
    while (!walk.at_end() && walk.class_after() == word) walk.forward();
  }
  while (!walk.at_end() && walk.class_after() == CharClass::Blank) walk.forward();
  return walk.position();
}

// Stops just after the run. For "ab cd" from column 0, this returns column 2, right after "b".
Cursor next_word_end(const MotionText& text, Cursor from) {
  Walker walk(text, from);
  while (!walk.at_end() && walk.class_after() == CharClass::Blank) walk.forward();
  const CharClass word = walk.class_after();
  while (!walk.at_end() && walk.class_after() == word) walk.forward();
  return walk.position();
}

// The starting row counts too: blank rows are skipped upward first, then the paragraph, which
// lands on the blank line above it or on row 0.
Cursor previous_paragraph(const MotionText& text, Cursor from) {
  const std::vector<std::string>& lines = text.lines;
  std::size_t row = from.row;
  while (row > 0 && is_blank_line(lines[row])) --row;
  while (row > 0 && !is_blank_line(lines[row])) --row;
  return {row, 0};
}

Cursor next_paragraph(const MotionText& text, Cursor from) {
  const std::vector<std::string>& lines = text.lines;
  std::size_t row = from.row;
  while (row < lines.size() && is_blank_line(lines[row])) ++row;
  while (row < lines.size() && !is_blank_line(lines[row])) ++row;
  // Running off the last line gives the end of the last line; `from` inside the lines means there
  // is at least one.
  if (row == lines.size()) return {row - 1, text.place_of({row - 1, std::string::npos}).column};
  return {row, 0};
}

}  // namespace inkra::textarea
