/*
 * Reads JSON from one text, token by token, with a single position `pos_` that every scan moves
 * forward. Callers open records, arrays or objects and step through them with next_member or
 * next_element. They read scalars with the typed readers, pass over unwanted values with
 * skip_value, and call finish to refuse trailing text. `depth_` counts open containers: open
 * raises it and the closing step of next_member or next_element lowers it. Every failure goes
 * through failure, which adds the field label when one is set and the line and column of `pos_`.
 */
#include "api/json_reader.h"

#include <charconv>
#include <limits>

#include "api/json_string.h"
#include "base/ascii.h"
#include "base/utf8.h"

namespace inkra::api {
namespace {

// The longest value text quoted in a failure message, in characters.
constexpr std::size_t QUOTED_VALUE_LIMIT = 48;

bool is_white_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

// Keeps at most the first QUOTED_VALUE_LIMIT characters of the value, made printable, and marks a
// cut with an ellipsis. A 50-character value shows its first 48 and "…".
std::string quote_value(std::string_view text) {
  const std::size_t cut = utf8::byte_offset(text, QUOTED_VALUE_LIMIT);
  std::string shown = utf8::printable(text.substr(0, cut));
  if (cut < text.size()) shown += "…";
  return shown;
}

// Skips JSON white space and returns the next byte as 0 to 255, or -1 at the end. Without the
// unsigned char cast, a byte of 0x80 or above would be negative and read as end of input.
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

// Scans the offending value only to describe it. A malformed value yields its own syntax error
// instead. The position reported lies just past a scalar but on the bracket of a container, which
// is not scanned.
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

// Expects `pos_` just past the opening quote. `pos_` moves to where decoding stopped even on a
// fault, so the error points there.
Status JsonReader::scan_string(std::string& out) {
  const StringEnd end = decode_string(text_, pos_, out);
  pos_ = end.pos;
  if (end.fault != StringFault::none) return syntax_error(fault_message(end.fault));
  return {};
}

// Follows the JSON number grammar: an optional minus, then one 0 or a run of digits, an optional
// fraction and an optional signed exponent, each needing a digit. "01" scans as 0 and leaves "1"
// for the caller's next step. `at` yields '\0' past the end, so no check reads out of range.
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

// Matches the exact bytes only; a cut-off literal such as "tru" at the end fails because the
// substring is shorter.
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

// "1e3" fails as a floating point type. "-1", a value too long for 64 bits, or 4294967296 against
// the 32-bit bound fails as an invalid value.
Result<std::uint64_t> JsonReader::read_unsigned(std::uint64_t max, std::string_view expected) {
  const int c = peek_token();
  if (c != '-' && !ascii::is_digit(c)) return invalid_type(expected);
  auto number = scan_number();
  if (!number) return tl::unexpected(number.error());
  if (!number->integral) {
    return failure("invalid type: floating point `" + quote_value(number->text) + "`, expected " +
                   std::string(expected));
  }
  std::uint64_t value = 0;
  const char* const end = number->text.data() + number->text.size();
  const auto parsed = std::from_chars(number->text.data(), end, value);
  if (number->negative || parsed.ec != std::errc{} || value > max) {
    return failure("invalid value: integer `" + quote_value(number->text) + "`, expected " +
                   std::string(expected));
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
  // Lossless, because read_unsigned already held the value to the 32-bit maximum.
  return static_cast<std::uint32_t>(*value);
}

// True only for exactly "null", which it then consumes. Otherwise only white space is passed, and
// the value is left for a typed reader.
bool JsonReader::consume_null() {
  if (peek_token() != 'n' || text_.substr(pos_, 4) != "null") return false;
  pos_ += 4;
  return true;
}

// Walks nested values with an explicit stack rather than recursion, and leaves `depth_` alone. For
// {"a":[1,2]}, the brace is pushed and its key read. Then the bracket is pushed, 1 is read, and
// the comma returns to the value loop. After 2, the closing bracket and brace each pop, and the
// empty stack ends the walk.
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

// Refuses a container when `depth_ + 1` would reach MAX_DEPTH, so at most MAX_DEPTH - 1 containers
// are open at once.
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

// Returns false on '}' and closes the container. Before each member but the first, it demands a
// comma and refuses ",}". On true, the key is read and `pos_` is at the value, which the caller
// must consume before calling again.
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
  // Checked here because, unlike in an object, no key scan would report the end of input.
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
  // Only white space may follow the top-level value.
  if (peek_token() >= 0) return failure("trailing characters");
  return {};
}

}  // namespace inkra::api
