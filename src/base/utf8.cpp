/*
 * Decodes and encodes UTF-8 by hand for the text helpers here. decode reads one scalar value; a
 * bad lead byte, truncation, a bad continuation byte, an overlong form, a surrogate or a value
 * above U+10FFFF yields REPLACEMENT with length 1, so a caller advancing by that length resumes at
 * the next byte. is_valid, to_valid and printable walk a text with decode, while char_count,
 * byte_offset and pop_back only look at continuation-byte patterns and so assume valid text.
 */
#include "base/utf8.h"

namespace inkra::utf8 {

Decoded decode(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return {lead, 1, true};

  std::size_t length;
  char32_t value;
  char32_t minimum;
  // C0 and C1 could only start overlong two-byte forms, and F5 and above would pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u, minimum = 0x10000;
  } else {
    return {REPLACEMENT, 1, false};
  }
  if (text.size() - pos < length) return {REPLACEMENT, 1, false};
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0u) != 0x80u) return {REPLACEMENT, 1, false};
    value = (value << 6) | (next & 0x3Fu);
  }
  // E0 80 80 gives 0, below 0x800; ED A0 80 gives surrogate 0xD800; F4 90 80 80 gives 0x110000.
  // Each is refused.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return {REPLACEMENT, 1, false};
  }
  return {value, length, true};
}

std::size_t encode(char32_t c, char* out) {
  // REPLACEMENT itself is then written by the three-byte branch.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = REPLACEMENT;
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

void append(std::string& out, char32_t c) {
  char bytes[4];
  out.append(bytes, encode(c, bytes));
}

bool is_valid(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const Decoded d = decode(text, pos);
    if (!d.valid) return false;
    pos += d.length;
  }
  return true;
}

std::string to_valid(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const Decoded d = decode(text, pos);
    if (d.valid) {
      // Valid sequences are copied as their original bytes.
      out.append(text.substr(pos, d.length));
    } else {
      // Each refused byte gets its own replacement: a trailing E2 82 becomes two, since 82 alone
      // is no lead byte.
      append(out, REPLACEMENT);
    }
    pos += d.length;
  }
  return out;
}

std::size_t char_count(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
  return count;
}

std::size_t byte_offset(std::string_view text, std::size_t index) {
  std::size_t seen = 0;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if ((static_cast<unsigned char>(text[pos]) & 0xC0u) != 0x80u) {
      if (seen == index) return pos;
      ++seen;
    }
  }
  // An index equal to the character count also lands here, at the end.
  return text.size();
}

void pop_back(std::string& text) {
  while (!text.empty()) {
    // Continuation bytes go first, then the lead byte that ends the loop.
    const bool continuation = (static_cast<unsigned char>(text.back()) & 0xC0u) == 0x80u;
    text.pop_back();
    if (!continuation) return;
  }
}

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const Decoded d = decode(text, pos);
    // Unlike to_valid, valid controls are replaced too; a two-byte C1 control becomes one
    // REPLACEMENT.
    if (!d.valid || is_control(d.code_point)) {
      append(out, REPLACEMENT);
    } else {
      out.append(text.substr(pos, d.length));
    }
    pos += d.length;
  }
  return out;
}

}  // namespace inkra::utf8
