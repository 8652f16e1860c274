#pragma once

#include <cstdint>
#include <optional>

#include "tui/color.h"

namespace inkra::tui {

// Text attributes, combined with `|`.
enum class Modifier : std::uint8_t {
  None = 0,
  Bold = 1,
  Italic = 2,
  Reversed = 4,
};

constexpr Modifier operator|(Modifier a, Modifier b) {
  return static_cast<Modifier>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
// True when every attribute of `wanted` is among `set`.
constexpr bool has(Modifier set, Modifier wanted) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(wanted)) ==
         static_cast<std::uint8_t>(wanted);
}

// How a cell looks. An unset colour is the terminal's default when it reaches the
// screen; while styles are laid over one another it means "keep what lies below".
struct Style {
  std::optional<Color> fg = std::nullopt;
  std::optional<Color> bg = std::nullopt;
  Modifier modifiers = Modifier::None;

  // This style with `over` laid on top: the colours `over` sets replace these, its
  // modifiers are added, and what it leaves unset stays.
  constexpr Style patch(const Style& over) const {
    Style laid = *this;
    laid.lay(over);
    return laid;
  }
  // Lays `over` on this style in place, as `patch` does: a cell's style changes field by
  // field, with no whole new style built and copied in.
  constexpr void lay(const Style& over) {
    if (over.fg) fg = over.fg;
    if (over.bg) bg = over.bg;
    modifiers = modifiers | over.modifiers;
  }

  bool operator==(const Style&) const = default;
};

// A colour and whether it is set, in one number, for comparing and hashing cells fast.
constexpr std::uint32_t colour_key(const std::optional<Color>& c) {
  return c ? 0x1000000u | static_cast<std::uint32_t>(c->r << 16 | c->g << 8 | c->b) : 0;
}

}  // namespace inkra::tui
