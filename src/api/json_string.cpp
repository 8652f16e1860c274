#include "api/json_string.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "base/ascii.h"
#include "base/utf8.h"

namespace inkra::api {
namespace {

// Sixteen bytes compared at once; both compilers lower these operations to the target's
// vector unit (SSE2, NEON) and to plain words elsewhere. Each lane of a comparison is 0
// or all ones. As signed bytes, the leads and continuations of multi-byte characters
// are negative, so one comparison finds them together with the control bytes.
using Block = signed char __attribute__((vector_size(16)));
constexpr std::size_t BLOCK = sizeof(Block);

Block load(const char* at) {
  Block block;
  std::memcpy(&block, at, BLOCK);
  return block;
}

// The index of the first set lane of a comparison's result, or BLOCK when none is set.
std::size_t first_hit(Block hits) {
  std::uint64_t halves[2];
  std::memcpy(halves, &hits, sizeof halves);
  for (std::size_t half = 0; half < 2; ++half) {
    if (halves[half] == 0) continue;
    const int before = std::endian::native == std::endian::little ? std::countr_zero(halves[half])
                                                                  : std::countl_zero(halves[half]);
    return half * 8 + static_cast<std::size_t>(before) / 8;
  }
  return BLOCK;
}

// Bytes the decoding stops at: the closing quote, an escape, a raw control byte, or a
// byte of a multi-byte character that needs checking.
bool is_special(unsigned char c) {
  return c == '"' || c == '\\' || c < 0x20 || c >= 0x80;
}

Block specials(Block block) {
  return (block == '"') | (block == '\\') | (block < 0x20);
}

// One bit per lane of a comparison's half, lane 0 lowest: each lane's low bit is
// gathered into the top byte by one multiplication (no two partial products share a bit).
unsigned lane_bits(std::uint64_t half) {
  if constexpr (std::endian::native == std::endian::big) half = __builtin_bswap64(half);
  return static_cast<unsigned>(((half & 0x0101010101010101ull) * 0x0102040810204080ull) >> 56);
}

// The span whose special bytes are found at once, as one bit each: the decoder then goes
// from special to special by the bits, without comparing the bytes between them again.
// Each stop costs a bit count, not a load and four comparisons on the path of every
// following stop.
constexpr std::size_t WINDOW = 64;

// Bit i set when byte i of the WINDOW bytes at `at` is special.
std::uint64_t special_bits(const char* at) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < WINDOW / BLOCK; ++i) {
    const Block hits = specials(load(at + i * BLOCK));
    std::uint64_t halves[2];
    std::memcpy(halves, &hits, sizeof halves);
    const std::uint64_t lanes = lane_bits(halves[0]) | (lane_bits(halves[1]) << 8);
    bits |= lanes << (i * BLOCK);
  }
  return bits;
}

// The position of the first quote or backslash at or after `pos`, or the text's size.
std::size_t find_quote_or_backslash(std::string_view text, std::size_t pos) {
  const char* const data = text.data();
  for (; text.size() - pos >= BLOCK; pos += BLOCK) {
    const Block block = load(data + pos);
    const std::size_t hit = first_hit((block == '"') | (block == '\\'));
    if (hit < BLOCK) return pos + hit;
  }
  while (pos < text.size() && data[pos] != '"' && data[pos] != '\\') ++pos;
  return pos;
}

// Copies plain bytes from `pos` to `out` while `out` is below `limit`, and gives the
// position it stopped at: a special byte, the text's end, or a plain byte once `limit` is
// reached. Each block is stored whole, so `out` needs a block of room past `limit`.
std::size_t copy_plain(std::string_view text, std::size_t pos, char*& out, const char* limit) {
  const char* const data = text.data();
  while (out < limit) {
    if (text.size() - pos < BLOCK) {
      while (pos < text.size() && !is_special(static_cast<unsigned char>(data[pos]))) {
        *out++ = data[pos++];
      }
      return pos;
    }
    const Block block = load(data + pos);
    std::memcpy(out, &block, BLOCK);
    const std::size_t plain = first_hit(specials(block));
    out += plain;
    pos += plain;
    if (plain < BLOCK) return pos;
  }
  return pos;
}

// Each byte's value as a hex digit, or -1: a \u escape's four digits are looked up and
// checked together.
constexpr std::array<std::int8_t, 256> HEX_VALUES = [] {
  std::array<std::int8_t, 256> values{};
  for (std::size_t c = 0; c < values.size(); ++c) {
    values[c] = static_cast<std::int8_t>(ascii::hex_value(static_cast<int>(c)));
  }
  return values;
}();

// The code unit of four hex digits at `pos`, or -1 when they are not four hex digits. A
// plain number, not an optional: the escapes are the hot path and it stays in a register.
[[gnu::always_inline]] inline int hex4(std::string_view text, std::size_t pos) {
  if (text.size() - pos < 4) return -1;
  const auto digit = [&](std::size_t i) {
    return static_cast<int>(HEX_VALUES[static_cast<unsigned char>(text[pos + i])]);
  };
  const int d0 = digit(0), d1 = digit(1), d2 = digit(2), d3 = digit(3);
  if ((d0 | d1 | d2 | d3) < 0) return -1;
  return (d0 << 12) | (d1 << 8) | (d2 << 4) | d3;
}

// The character a one-letter escape stands for, or NUL when the letter is no escape.
constexpr char unescaped(char letter) {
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

// `unescaped` of every byte: a load, where the switch would be a jump that the mix of
// escapes in a text keeps mispredicting.
constexpr std::array<char, 256> UNESCAPED = [] {
  std::array<char, 256> letters{};
  for (std::size_t c = 0; c < letters.size(); ++c) {
    letters[c] = unescaped(static_cast<char>(c));
  }
  return letters;
}();

bool is_high_surrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_low_surrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The bytes the string starting at `pos` (after its opening quote) decodes to, or more:
// each escape is counted as what it stands for, so a long string's destination is sized
// once and holds no more than its decoded bytes. Malformed text is counted as it stands
// and refused by the decoding itself.
std::size_t decoded_size(std::string_view text, std::size_t pos) {
  std::size_t size = 0;
  for (;;) {
    const std::size_t special = find_quote_or_backslash(text, pos);
    if (special == text.size()) return size + (text.size() - pos);
    size += special - pos;
    if (text[special] == '"' || special + 1 >= text.size()) return size + 1;
    pos = special + 2;
    const int unit = text[special + 1] == 'u' ? hex4(text, pos) : -1;
    if (unit < 0) {
      ++size;
      continue;
    }
    pos += 4;
    if (unit < 0x80) {
      size += 1;
    } else if (unit < 0x800) {
      size += 2;
    } else if (is_high_surrogate(static_cast<char32_t>(unit)) && text.substr(pos, 2) == "\\u" &&
               hex4(text, pos + 2) >= 0) {
      size += 4;
      pos += 6;
    } else {
      size += 3;
    }
  }
}

// Decodes the \u escape (or surrogate pair) whose backslash is at `pos` to `out`,
// advancing both; on a fault `pos` is where it was found.
StringFault decode_unicode_escape(std::string_view text, std::size_t& pos, char*& out) {
  pos += 2;
  const int unit = hex4(text, pos);
  if (unit < 0) return StringFault::invalid_escape;
  pos += 4;
  auto code_point = static_cast<char32_t>(unit);
  if (is_low_surrogate(code_point)) return StringFault::lone_trailing_surrogate;
  if (is_high_surrogate(code_point)) {
    const int low = text.substr(pos, 2) == "\\u" ? hex4(text, pos + 2) : -1;
    if (low < 0 || !is_low_surrogate(static_cast<char32_t>(low))) {
      return StringFault::lone_leading_surrogate;
    }
    pos += 6;
    code_point = 0x10000 + ((code_point - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
  }
  out += utf8::encode(code_point, out);
  return StringFault::none;
}

}  // namespace

StringEnd decode_string(std::string_view text, std::size_t pos, std::string& out) {
  const std::size_t start = pos;
  const char* const data = text.data();
  // Most keys and short values end in their first block with nothing to decode: they are
  // taken as they stand, without the chunk.
  if (text.size() - pos >= BLOCK) {
    const std::size_t plain = first_hit(specials(load(data + pos)));
    if (plain < BLOCK && data[pos + plain] == '"') {
      out.assign(data + pos, plain);
      return {pos + plain + 1, StringFault::none};
    }
  }
  std::array<char, STRING_CHUNK> chunk;
  char* const begin = chunk.data();
  // Room past the limit for one copied window and one decoded character after it.
  const char* const limit = begin + STRING_CHUNK - 2 * WINDOW;
  char* end = begin;
  out.clear();
  // The special bytes of the window starting at `window`, those before `pos` cleared;
  // near the text's end, where no whole window (and a block to copy past it) is left, the
  // plain runs are copied block by block instead.
  std::size_t window = 0;
  std::uint64_t bits = 0;
  bool windowed = false;
  for (;;) {
    if (end >= limit) {
      if (out.empty()) out.reserve(decoded_size(text, start));
      out.append(begin, end);
      end = begin;
    }
    if (windowed && pos < window + WINDOW) {
      bits &= ~std::uint64_t{0} << (pos - window);
    } else {
      windowed = text.size() - pos >= WINDOW + BLOCK;
      if (windowed) {
        window = pos;
        bits = special_bits(data + pos);
      }
    }
    if (windowed) {
      const std::size_t stop =
          window + (bits == 0 ? WINDOW : static_cast<std::size_t>(std::countr_zero(bits)));
      // Whole blocks: the bytes stored past the run are overwritten or never kept.
      for (std::size_t i = 0; i < stop - pos; i += BLOCK) {
        std::memcpy(end + i, data + pos + i, BLOCK);
      }
      end += stop - pos;
      pos = stop;
      if (bits == 0) continue;
    } else {
      pos = copy_plain(text, pos, end, limit);
    }
    if (pos >= text.size()) return {pos, StringFault::unterminated};
    const auto c = static_cast<unsigned char>(data[pos]);
    if (c == '"') {
      out.append(begin, end);
      return {pos + 1, StringFault::none};
    }
    if (c == '\\') {
      // The one-letter escapes are the common ones: decode them here, inline.
      if (pos + 1 >= text.size()) return {pos, StringFault::unterminated};
      const char letter = data[pos + 1];
      if (letter == 'u') {
        const StringFault fault = decode_unicode_escape(text, pos, end);
        if (fault != StringFault::none) return {pos, fault};
        continue;
      }
      const char decoded = UNESCAPED[static_cast<unsigned char>(letter)];
      if (decoded == '\0') return {pos, StringFault::invalid_escape};
      *end++ = decoded;
      pos += 2;
      continue;
    }
    if (c < 0x20) return {pos, StringFault::control_character};
    if (c < 0x80) continue;  // the block copy stopped at the limit, not at this byte
    std::size_t length = 2;
    const bool two_bytes = c >= 0xC2 && c <= 0xDF && pos + 1 < text.size() &&
                           (static_cast<unsigned char>(data[pos + 1]) & 0xC0u) == 0x80u;
    if (!two_bytes) {
      const utf8::Decoded decoded = utf8::decode(text, pos);
      if (!decoded.valid) return {pos, StringFault::invalid_utf8};
      length = decoded.length;
    }
    // Four bytes at once where the text has them: one move, not a call into memcpy.
    if (text.size() - pos >= 4) {
      std::memcpy(end, data + pos, 4);
    } else {
      std::memcpy(end, data + pos, length);
    }
    end += length;
    pos += length;
  }
}

std::string_view fault_message(StringFault fault) {
  switch (fault) {
    case StringFault::none:
      return "";
    case StringFault::unterminated:
      return "EOF while parsing a string";
    case StringFault::invalid_escape:
      return "invalid escape";
    case StringFault::lone_leading_surrogate:
      return "lone leading surrogate in hex escape";
    case StringFault::lone_trailing_surrogate:
      return "lone trailing surrogate in hex escape";
    case StringFault::control_character:
      return "control character (\\u0000-\\u001F) found in a string";
    case StringFault::invalid_utf8:
      return "invalid UTF-8 in string";
  }
  return "";
}

}  // namespace inkra::api
