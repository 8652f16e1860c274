/*
 * Reads the CommonMark examples JSON with a small hand-written parser. Reader walks a string_view
 * with one cursor: examples() expects an array of objects, and object() keeps the "example",
 * "markdown" and "section" fields while dropping other string or integer fields. Any other value,
 * such as a nested array, true, null or a negative number, fails the whole parse.
 * load_commonmark_examples reads a file's bytes and hands them to the same parser; the Reader only
 * views the text, so the text must outlive it.
 */
#include "markup/commonmark_examples.h"

#include <fstream>
#include <sstream>

#include "base/ascii.h"
#include "base/utf8.h"

namespace inkra::markup::fixtures {
namespace {

// Just enough JSON for the examples file: objects, arrays, strings, integers.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // An empty array gives an empty list; after the closing bracket only white space may follow, or
  // the result is nothing.
  std::optional<std::vector<CommonMarkExample>> examples() {
    std::vector<CommonMarkExample> out;
    if (!consume('[')) return std::nullopt;
    if (consume(']')) return out;
    do {
      auto example = object();
      if (!example) return std::nullopt;
      out.push_back(std::move(*example));
    } while (consume(','));
    if (!consume(']')) return std::nullopt;
    skip_space();
    if (pos_ != text_.size()) return std::nullopt;
    return out;
  }

 private:
  // Missing fields keep their defaults and a repeated key overwrites the earlier value; an empty
  // object fails, since a key string must follow the brace.
  std::optional<CommonMarkExample> object() {
    CommonMarkExample example;
    if (!consume('{')) return std::nullopt;
    do {
      auto key = string();
      if (!key || !consume(':')) return std::nullopt;
      skip_space();
      if (*key == "example") {
        auto number = integer();
        if (!number) return std::nullopt;
        example.number = *number;
      } else if (peek() == '"') {
        auto value = string();
        if (!value) return std::nullopt;
        if (*key == "markdown") example.markdown = std::move(*value);
        if (*key == "section") example.section = std::move(*value);
      } else if (!integer()) {
        return std::nullopt;
      }
    } while (consume(','));
    if (!consume('}')) return std::nullopt;
    return example;
  }

  // Unsigned digits only: "123" builds 1, 12, 123, and a leading minus gives nothing.
  std::optional<int> integer() {
    skip_space();
    std::size_t start = pos_;
    int value = 0;
    while (pos_ < text_.size() && ascii::is_digit(text_[pos_])) {
      value = value * 10 + (text_[pos_++] - '0');
    }
    if (pos_ == start) return std::nullopt;
    return value;
  }

  // Exactly four hex digits, such as "00e9" giving 0xE9.
  std::optional<unsigned> hex4() {
    if (pos_ + 4 > text_.size()) return std::nullopt;
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = ascii::hex_value(text_[pos_++]);
      if (digit < 0) return std::nullopt;
      value = (value << 4) | static_cast<unsigned>(digit);
    }
    return value;
  }

  std::optional<std::string> string() {
    if (!consume('"')) return std::nullopt;
    std::string out;
    while (pos_ < text_.size()) {
      char c = text_[pos_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) return std::nullopt;
      char escape = text_[pos_++];
      switch (escape) {
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'r':
          out += '\r';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'u': {
          auto unit = hex4();
          if (!unit) return std::nullopt;
          char32_t code_point = *unit;
          if (*unit >= 0xD800 && *unit < 0xDC00 && text_.substr(pos_, 2) == "\\u") {
            pos_ += 2;
            auto low = hex4();
            if (!low) return std::nullopt;
            code_point = 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
          }
          utf8::append(out, code_point);
          break;
        }
        default:
          out += escape;
      }
    }
    return std::nullopt;
  }

  // Skipping white space first lets every caller ignore spacing between tokens.
  bool consume(char c) {
    skip_space();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

  void skip_space() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                   text_[pos_] == '\r' || text_[pos_] == '\t')) {
      ++pos_;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::vector<CommonMarkExample>> parse_commonmark_examples(std::string_view json) {
  return Reader(json).examples();
}

// Binary mode keeps the bytes unchanged; an empty file fails the parse at its first bracket.
std::optional<std::vector<CommonMarkExample>> load_commonmark_examples(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream content;
  content << file.rdbuf();
  return parse_commonmark_examples(content.str());
}

}  // namespace inkra::markup::fixtures
