#pragma once

#include <cstdint>

namespace inkra::tui {

// A 24-bit RGB colour; the toolkit writes no named or indexed colours.
struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Color&) const = default;
};

// The colour of the three channel values.
constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return {r, g, b};
}

}  // namespace inkra::tui
