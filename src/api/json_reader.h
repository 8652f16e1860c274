#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/error.h"

// A strict pull reader over one JSON text held whole in memory. Values are read in the
// order of the text; the first failure ends the read, and its message names the case,
// the value found, what was expected, the field being read and where the reader
// stopped ("... at line L column C"). Only space, tab, line feed and carriage return
// count as white space. Strings must be valid UTF-8 without raw control bytes; escaped
// surrogates must come in pairs.
namespace inkra::api {

class JsonReader {
 public:
  // An open object or array, advanced with next_member / next_element.
  struct Container {
    bool object = false;
    bool first = true;
  };

  // The field whose value is being read, named in failure messages.
  struct FieldLabel {
    std::string_view key;
    std::string_view record;  // such as "struct Post"
  };

  // Objects and arrays a reader may hold open at once; the one that would open the
  // MAX_DEPTH-th level is refused. Skipped values are not counted.
  static constexpr int MAX_DEPTH = 128;

  // A reader at the start of `text`, which must outlive it.
  explicit JsonReader(std::string_view text) : text_(text) {}

  // The next value as a decoded string; any other value fails (`expected` names it).
  Result<std::string> read_string();
  // The next value as true or false.
  Result<bool> read_bool();
  // The next value as a whole number without sign, fraction or exponent in range.
  Result<std::uint64_t> read_u64();
  Result<std::uint32_t> read_u32();

  // True, with the null consumed, when the next value is null; false otherwise.
  bool consume_null();

  // Skips the next value, checking that it is well-formed at any depth without
  // recursion; its nesting is not counted against MAX_DEPTH.
  Status skip_value();

  // Opens the next value as an object or an array (a record in either form); any
  // other value fails as an invalid type against `expected`.
  Result<Container> open_record(std::string_view expected);
  // Opens the next value, which must be an array.
  Result<Container> open_array(std::string_view expected);
  // Opens the next value, which must be an object.
  Result<Container> open_object(std::string_view expected);

  // Advances an open object: true with the next key decoded into `key` and the reader
  // before its value; false once the closing brace is consumed.
  Result<bool> next_member(Container& container, std::string& key);
  // Advances an open array: true with the reader before the next element; false once
  // the closing bracket is consumed. A comma before the bracket fails.
  Result<bool> next_element(Container& container);

  // Succeeds when nothing but white space is left.
  Status finish();

  // The field named in failure messages from now on; returns the previous one.
  FieldLabel set_label(FieldLabel label) {
    const FieldLabel previous = label_;
    label_ = label;
    return previous;
  }

  // A failure with `message`, the current field and the reader's line and column.
  tl::unexpected<Error> failure(std::string_view message) const;

 private:
  struct Number {
    std::string_view text;
    bool negative = false;
    bool integral = true;
  };

  // An invalid-type failure describing the next value (which is consumed) against
  // `expected`; a malformed value gives its syntax error instead.
  tl::unexpected<Error> invalid_type(std::string_view expected);
  int peek_token();
  // Decodes the string whose opening quote was just consumed into `out`, replacing what
  // it held; a malformed string fails with the reader where its fault was found.
  Status scan_string(std::string& out);
  Result<Number> scan_number();
  Status scan_literal(std::string_view literal);
  Status scan_scalar();
  // Decodes the next key into `out` and consumes the colon after it.
  Status scan_key(std::string& out);
  Result<std::uint64_t> read_unsigned(std::uint64_t max, std::string_view expected);
  Result<Container> open(bool allow_object, bool allow_array, std::string_view expected);
  tl::unexpected<Error> syntax_error(std::string_view what) const;

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  FieldLabel label_;
  // Where the strings that have no destination are decoded: skipped values and the keys
  // of skipped objects. It grows to the longest of them, not to the text.
  std::string scratch_;
};

// A value text fit for a failure message: cut to a few dozen characters, with control
// characters and invalid bytes replaced.
std::string quote_value(std::string_view text);

// The value of `read` (a value reader such as &JsonReader::read_string), or none when
// the value is null.
template <auto read>
auto read_optional(JsonReader& reader) -> Result<
    std::optional<typename std::invoke_result_t<decltype(read), JsonReader&>::value_type>> {
  if (reader.consume_null()) return std::nullopt;
  auto value = std::invoke(read, reader);
  if (!value) return tl::unexpected(std::move(value.error()));
  return std::optional(std::move(*value));
}

// A JSON array read element by element with `read`; the first failing element ends it.
template <auto read>
auto read_list(JsonReader& reader)
    -> Result<std::vector<typename std::invoke_result_t<decltype(read), JsonReader&>::value_type>> {
  using Element = typename std::invoke_result_t<decltype(read), JsonReader&>::value_type;
  auto container = reader.open_array("a sequence");
  if (!container) return tl::unexpected(std::move(container.error()));
  std::vector<Element> elements;
  for (;;) {
    auto more = reader.next_element(*container);
    if (!more) return tl::unexpected(std::move(more.error()));
    if (!*more) return elements;
    auto element = std::invoke(read, reader);
    if (!element) return tl::unexpected(std::move(element.error()));
    elements.push_back(std::move(*element));
  }
}

// The whole of `text` read as one value by `read`, with only white space around it.
template <class Read>
auto read_document(std::string_view text, Read read) -> std::invoke_result_t<Read, JsonReader&> {
  JsonReader reader(text);
  auto value = std::invoke(read, reader);
  if (!value) return value;
  if (auto end = reader.finish(); !end) return tl::unexpected(std::move(end.error()));
  return value;
}

}  // namespace inkra::api
