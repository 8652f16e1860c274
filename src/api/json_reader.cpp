#include "api/json_reader.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <limits>

#include "base/ascii.h"
#include "base/utf8.h"

namespace inkra::api {
namespace {

constexpr std::uint64_t ONES = 0x0101010101010101ull;
constexpr std::uint64_t HIGHS = 0x8080808080808080ull;
// The longest value text quoted in a failure message, in characters.
constexpr std::size_t QUOTED_VALUE_LIMIT = 48;

bool is_white_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Bytes a string scan must stop at: the closing quote, an escape, a raw control byte,
// or the start of a multi-byte character that needs checking.
bool is_special(unsigned char c) {
  return c == '"' || c == '\\' || c < 0x20 || c >= 0x80;
}

// The high bit of every zero byte of `v`, plus possibly bytes above the lowest one.
constexpr std::uint64_t zero_bytes(std::uint64_t v) {
  return (v - ONES) & ~v;
}

// Copies the plain bytes from `pos` to `out` and gives the position of the first special
// byte, or the text's size. Runs are handled eight bytes at a time: each word is stored
// whole (so `out` needs eight bytes of room beyond the run) and only the bytes before
// its first hit count. On a little-endian word the lowest flagged byte of these bit
// tricks is always a true hit, since borrows only travel upward.
std::size_t copy_plain(std::string_view text, std::size_t pos, char*& out) {
  const char* const data = text.data();
  if constexpr (std::endian::native == std::endian::little) {
    while (text.size() - pos >= 8) {
      std::uint64_t word;
      std::memcpy(&word, data + pos, sizeof word);
      std::memcpy(out, &word, sizeof word);
      const std::uint64_t hits =
          (zero_bytes(word ^ (ONES * '"')) | zero_bytes(word ^ (ONES * '\\')) |
           ((word - ONES * 0x20) & ~word) | word) &
          HIGHS;
      if (hits != 0) {
        const auto plain = static_cast<std::size_t>(std::countr_zero(hits)) / 8;
        out += plain;
        return pos + plain;
      }
      pos += 8;
      out += 8;
    }
  }
  while (pos < text.size() && !is_special(static_cast<unsigned char>(data[pos]))) {
    *out++ = data[pos++];
  }
  return pos;
}

// The code unit of four hex digits at `pos`, or none.
std::optional<char32_t> hex4(std::string_view text, std::size_t pos) {
  if (text.size() - pos < 4) return std::nullopt;
  char32_t unit = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const int digit = ascii::hex_value(text[pos + i]);
    if (digit < 0) return std::nullopt;
    unit = (unit << 4) | static_cast<char32_t>(digit);
  }
  return unit;
}

// The character a one-letter escape stands for, or NUL when the letter is no escape.
char unescaped(char letter) {
  switch (letter) {
    case '"':
    case '\\':
    case '/':
      return letter;
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    default:
      return '\0';
  }
}

bool is_high_surrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_low_surrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The bytes the string starting at `pos` (after its opening quote) decodes to, or more:
// each escape is counted as what it stands for, so the destination is sized once and
// the list of a body's strings takes no more than their decoded sizes. Malformed text is
// counted as it stands and refused by the decoding itself.
std::size_t decoded_size_bound(std::string_view text, std::size_t pos) {
  std::size_t size = 0;
  for (;;) {
    const std::size_t special = text.find_first_of("\"\\", pos);
    if (special == std::string_view::npos) return size + (text.size() - pos);
    size += special - pos;
    if (text[special] == '"' || special + 1 >= text.size()) return size + 1;
    pos = special + 2;
    const auto unit = text[special + 1] == 'u' ? hex4(text, pos) : std::nullopt;
    if (!unit) {
      ++size;
      continue;
    }
    pos += 4;
    if (*unit < 0x80) {
      size += 1;
    } else if (*unit < 0x800) {
      size += 2;
    } else if (is_high_surrogate(*unit) && text.substr(pos, 2) == "\\u" && hex4(text, pos + 2)) {
      size += 4;
      pos += 6;
    } else {
      size += 3;
    }
  }
}

}  // namespace

std::string quote_value(std::string_view text) {
  const std::size_t cut = utf8::byte_offset(text, QUOTED_VALUE_LIMIT);
  std::string shown = utf8::printable(text.substr(0, cut));
  if (cut < text.size()) shown += "…";
  return shown;
}

int JsonReader::peek_token() {
  while (pos_ < text_.size() && is_white_space(text_[pos_])) ++pos_;
  return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : -1;
}

tl::unexpected<Error> JsonReader::failure(std::string_view message) const {
  std::size_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < pos_; ++i) {
    if (text_[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  std::string text(message);
  if (!label_.key.empty()) {
    text += " in field `";
    text += label_.key;
    text += "` of ";
    text += label_.record;
  }
  text += " at line " + std::to_string(line) + " column " + std::to_string(pos_ - line_start + 1);
  return fail(std::move(text));
}

tl::unexpected<Error> JsonReader::syntax_error(std::string_view what) const {
  return failure("syntax error: " + std::string(what));
}

tl::unexpected<Error> JsonReader::invalid_type(std::string_view expected) {
  std::string found;
  const int c = peek_token();
  if (c == '"') {
    ++pos_;
    std::string text;
    if (auto scanned = scan_string(text); !scanned) return tl::unexpected(scanned.error());
    found = "string \"" + quote_value(text) + "\"";
  } else if (c == '{') {
    found = "an object";
  } else if (c == '[') {
    found = "an array";
  } else if (c == 't' || c == 'f') {
    const std::string_view literal = c == 't' ? "true" : "false";
    if (auto scanned = scan_literal(literal); !scanned) return tl::unexpected(scanned.error());
    found = "boolean `" + std::string(literal) + "`";
  } else if (c == 'n') {
    if (auto scanned = scan_literal("null"); !scanned) return tl::unexpected(scanned.error());
    found = "null";
  } else if (c == '-' || ascii::is_digit(c)) {
    auto number = scan_number();
    if (!number) return tl::unexpected(number.error());
    found = (number->integral ? "integer `" : "floating point `") + quote_value(number->text) + "`";
  } else {
    return syntax_error(c < 0 ? "EOF while parsing a value" : "expected value");
  }
  return failure("invalid type: " + found + ", expected " + std::string(expected));
}

Result<char*> JsonReader::scan_unicode_escape(char* out) {
  pos_ += 2;
  const auto unit = hex4(text_, pos_);
  if (!unit) return syntax_error("invalid escape");
  pos_ += 4;
  char32_t code_point = *unit;
  if (is_low_surrogate(code_point)) return syntax_error("lone trailing surrogate in hex escape");
  if (is_high_surrogate(code_point)) {
    const bool escaped = text_.substr(pos_, 2) == "\\u";
    const auto low = escaped ? hex4(text_, pos_ + 2) : std::nullopt;
    if (!low || !is_low_surrogate(*low)) {
      return syntax_error("lone leading surrogate in hex escape");
    }
    pos_ += 6;
    code_point = 0x10000 + ((code_point - 0xD800) << 10) + (*low - 0xDC00);
  }
  return out + utf8::encode(code_point, out);
}

Status JsonReader::scan_string(std::string& out) {
  out.resize(decoded_size_bound(text_, pos_) + 8);  // the word-wise copy needs eight more
  const char* const data = text_.data();
  char* const begin = out.data();
  char* end = begin;
  for (;;) {
    pos_ = copy_plain(text_, pos_, end);
    if (pos_ >= text_.size()) return syntax_error("EOF while parsing a string");
    const auto c = static_cast<unsigned char>(data[pos_]);
    if (c == '"') {
      ++pos_;
      out.resize(static_cast<std::size_t>(end - begin));
      return {};
    }
    if (c == '\\') {
      // The one-letter escapes are the common ones: decode them here, inline.
      if (pos_ + 1 >= text_.size()) return syntax_error("EOF while parsing a string");
      const char letter = data[pos_ + 1];
      if (letter != 'u') {
        const char decoded = unescaped(letter);
        if (decoded == '\0') return syntax_error("invalid escape");
        *end++ = decoded;
        pos_ += 2;
        continue;
      }
      auto escaped = scan_unicode_escape(end);
      if (!escaped) return tl::unexpected(std::move(escaped.error()));
      end = *escaped;
      continue;
    }
    if (c < 0x20) return syntax_error("control character (\\u0000-\\u001F) found in a string");
    std::size_t length = 2;
    const bool two_bytes = c >= 0xC2 && c <= 0xDF && pos_ + 1 < text_.size() &&
                           (static_cast<unsigned char>(data[pos_ + 1]) & 0xC0u) == 0x80u;
    if (!two_bytes) {
      const utf8::Decoded decoded = utf8::decode(text_, pos_);
      if (!decoded.valid) return syntax_error("invalid UTF-8 in string");
      length = decoded.length;
    }
    // At most four bytes: a plain loop, not a call into the library's memcpy.
    for (std::size_t i = 0; i < length; ++i) end[i] = data[pos_ + i];
    end += length;
    pos_ += length;
  }
}

Result<JsonReader::Number> JsonReader::scan_number() {
  Number number;
  const std::size_t start = pos_;
  const auto at = [&](std::size_t i) { return i < text_.size() ? text_[i] : '\0'; };
  const auto digits = [&] {
    const std::size_t first = pos_;
    while (ascii::is_digit(at(pos_))) ++pos_;
    return pos_ > first;
  };
  if (at(pos_) == '-') {
    number.negative = true;
    ++pos_;
  }
  if (at(pos_) == '0') {
    ++pos_;
  } else if (!digits()) {
    return syntax_error("invalid number");
  }
  if (at(pos_) == '.') {
    ++pos_;
    number.integral = false;
    if (!digits()) return syntax_error("invalid number");
  }
  if (at(pos_) == 'e' || at(pos_) == 'E') {
    ++pos_;
    number.integral = false;
    if (at(pos_) == '+' || at(pos_) == '-') ++pos_;
    if (!digits()) return syntax_error("invalid number");
  }
  number.text = text_.substr(start, pos_ - start);
  return number;
}

Status JsonReader::scan_literal(std::string_view literal) {
  if (text_.substr(pos_, literal.size()) != literal) return syntax_error("expected value");
  pos_ += literal.size();
  return {};
}

Status JsonReader::scan_scalar() {
  const int c = peek_token();
  if (c == '"') {
    ++pos_;
    return scan_string(scratch_);
  }
  if (c == 't') return scan_literal("true");
  if (c == 'f') return scan_literal("false");
  if (c == 'n') return scan_literal("null");
  if (c == '-' || ascii::is_digit(c)) {
    if (auto number = scan_number(); !number) return tl::unexpected(number.error());
    return {};
  }
  return syntax_error(c < 0 ? "EOF while parsing a value" : "expected value");
}

Status JsonReader::scan_key(std::string& out) {
  const int c = peek_token();
  if (c != '"') return syntax_error(c < 0 ? "EOF while parsing an object" : "key must be a string");
  ++pos_;
  if (auto key = scan_string(out); !key) return key;
  if (peek_token() != ':') return syntax_error("expected `:`");
  ++pos_;
  return {};
}

Result<std::string> JsonReader::read_string() {
  if (peek_token() != '"') return invalid_type("a string");
  ++pos_;
  std::string value;
  if (auto scanned = scan_string(value); !scanned) return tl::unexpected(scanned.error());
  return value;
}

Result<bool> JsonReader::read_bool() {
  const int c = peek_token();
  if (c != 't' && c != 'f') return invalid_type("a boolean");
  if (auto scanned = scan_literal(c == 't' ? "true" : "false"); !scanned) {
    return tl::unexpected(scanned.error());
  }
  return c == 't';
}

Result<std::uint64_t> JsonReader::read_unsigned(std::uint64_t max, std::string_view expected) {
  const int c = peek_token();
  if (c != '-' && !ascii::is_digit(c)) return invalid_type(expected);
  auto number = scan_number();
  if (!number) return tl::unexpected(number.error());
  const std::string shown = quote_value(number->text);
  if (!number->integral) {
    return failure("invalid type: floating point `" + shown + "`, expected " +
                   std::string(expected));
  }
  std::uint64_t value = 0;
  const char* const end = number->text.data() + number->text.size();
  const auto parsed = std::from_chars(number->text.data(), end, value);
  if (number->negative || parsed.ec != std::errc{} || value > max) {
    return failure("invalid value: integer `" + shown + "`, expected " + std::string(expected));
  }
  return value;
}

Result<std::uint64_t> JsonReader::read_u64() {
  return read_unsigned(std::numeric_limits<std::uint64_t>::max(), "an unsigned 64-bit integer");
}

Result<std::uint32_t> JsonReader::read_u32() {
  auto value =
      read_unsigned(std::numeric_limits<std::uint32_t>::max(), "an unsigned 32-bit integer");
  if (!value) return tl::unexpected(std::move(value.error()));
  return static_cast<std::uint32_t>(*value);
}

bool JsonReader::consume_null() {
  if (peek_token() != 'n' || text_.substr(pos_, 4) != "null") return false;
  pos_ += 4;
  return true;
}

Status JsonReader::skip_value() {
  std::vector<bool> open;  // one entry per container still open: true for an object
  for (;;) {
    const int c = peek_token();
    if (c == '{' || c == '[') {
      ++pos_;
      const bool object = c == '{';
      if (peek_token() == (object ? '}' : ']')) {
        ++pos_;
      } else {
        open.push_back(object);
        if (object) {
          if (auto key = scan_key(scratch_); !key) return key;
        }
        continue;
      }
    } else if (auto scalar = scan_scalar(); !scalar) {
      return scalar;
    }
    for (;;) {
      if (open.empty()) return {};
      const bool object = open.back();
      const int next = peek_token();
      if (next == ',') {
        ++pos_;
        if (object) {
          if (auto key = scan_key(scratch_); !key) return key;
        }
        break;
      }
      if (next != (object ? '}' : ']')) {
        if (next < 0) return syntax_error("EOF while skipping a value");
        return syntax_error(object ? "expected `,` or `}`" : "expected `,` or `]`");
      }
      ++pos_;
      open.pop_back();
    }
  }
}

Result<JsonReader::Container> JsonReader::open(bool allow_object, bool allow_array,
                                               std::string_view expected) {
  const int c = peek_token();
  if ((c == '{' && allow_object) || (c == '[' && allow_array)) {
    if (depth_ + 1 >= MAX_DEPTH) return syntax_error("recursion limit exceeded");
    ++depth_;
    ++pos_;
    return Container{.object = c == '{'};
  }
  return invalid_type(expected);
}

Result<JsonReader::Container> JsonReader::open_record(std::string_view expected) {
  return open(true, true, expected);
}

Result<JsonReader::Container> JsonReader::open_array(std::string_view expected) {
  return open(false, true, expected);
}

Result<JsonReader::Container> JsonReader::open_object(std::string_view expected) {
  return open(true, false, expected);
}

Result<bool> JsonReader::next_member(Container& container, std::string& key) {
  if (peek_token() == '}') {
    ++pos_;
    --depth_;
    return false;
  }
  if (!container.first) {
    const int c = peek_token();
    if (c != ',') {
      return syntax_error(c < 0 ? "EOF while parsing an object" : "expected `,` or `}`");
    }
    ++pos_;
    if (peek_token() == '}') return syntax_error("trailing comma");
  }
  container.first = false;
  if (auto scanned = scan_key(key); !scanned) return tl::unexpected(std::move(scanned.error()));
  return true;
}

Result<bool> JsonReader::next_element(Container& container) {
  const int c = peek_token();
  if (c == ']') {
    ++pos_;
    --depth_;
    return false;
  }
  if (c < 0) return syntax_error("EOF while parsing an array");
  if (!container.first) {
    if (c != ',') return syntax_error("expected `,` or `]`");
    ++pos_;
    if (peek_token() == ']') return syntax_error("trailing comma");
  }
  container.first = false;
  return true;
}

Status JsonReader::finish() {
  if (peek_token() >= 0) return failure("trailing characters");
  return {};
}

}  // namespace inkra::api
