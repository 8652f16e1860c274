#pragma once

#include <cstdint>

namespace inkra::tui {

// Which sides of a block carry a border, combined with `|`.
enum class Borders : std::uint8_t {
  None = 0,
  Top = 1,
  Right = 2,
  Bottom = 4,
  Left = 8,
  All = 15,
};

constexpr Borders operator|(Borders a, Borders b) {
  return static_cast<Borders>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
// True when every side of `wanted` is among `set`.
constexpr bool has(Borders set, Borders wanted) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(wanted)) ==
         static_cast<std::uint8_t>(wanted);
}

}  // namespace inkra::tui
