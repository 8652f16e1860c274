#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The decoding of one JSON string, the innermost loop of every read: the bytes between
// the quotes become the string they stand for, checked as the reader's rules demand
// (valid UTF-8, no raw control bytes, escaped surrogates in pairs).
namespace inkra::api {

// Why a string could not be decoded; `none` when it could.
enum class StringFault {
  none,
  unterminated,
  invalid_escape,
  lone_leading_surrogate,
  lone_trailing_surrogate,
  control_character,
  invalid_utf8,
};

// Where decoding stopped: just after the closing quote, or at the fault.
struct StringEnd {
  std::size_t pos;
  StringFault fault;
};

// Strings that decode to less than about this many bytes are decoded in one pass into a
// buffer on the stack and copied out once; longer ones are sized by a first pass, so
// their destination is allocated once and holds no more than their decoded bytes.
inline constexpr std::size_t STRING_CHUNK = 16 * 1024;

// Decodes the string whose first byte after its opening quote is at `pos` of `text` into
// `out`, replacing what it held.
StringEnd decode_string(std::string_view text, std::size_t pos, std::string& out);

// The text of a fault's syntax error.
std::string_view fault_message(StringFault fault);

}  // namespace inkra::api
