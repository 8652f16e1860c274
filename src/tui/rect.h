#pragma once

#include <algorithm>
#include <cstdint>

// Rectangles of terminal cells, the unit every widget draws into.
namespace inkra::tui {

// Cells kept free inside a rectangle's edges.
struct Padding {
  std::uint16_t left = 0;
  std::uint16_t right = 0;
  std::uint16_t top = 0;
  std::uint16_t bottom = 0;
  bool operator==(const Padding&) const = default;
};

// A cell position: column x, row y, both from 0 at the screen's top left.
struct Position {
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  bool operator==(const Position&) const = default;
};

// An area of cells. Edges past the 16-bit range are treated as lying at 65535, so a
// rectangle never reaches beyond the coordinates a cell can have.
struct Rect {
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;

  // The column just right of the area, at most 65535.
  constexpr std::uint16_t right() const { return saturate(x + width); }
  // The row just below the area, at most 65535.
  constexpr std::uint16_t bottom() const { return saturate(y + height); }
  // True when the area holds no cell.
  constexpr bool is_empty() const { return right() == x || bottom() == y; }
  // The number of cells in the area.
  constexpr std::uint32_t area() const {
    return static_cast<std::uint32_t>(right() - x) * static_cast<std::uint32_t>(bottom() - y);
  }
  // True when the cell at `p` lies inside the area.
  constexpr bool contains(Position p) const {
    return p.x >= x && p.x < right() && p.y >= y && p.y < bottom();
  }

  // The cells both areas share; an empty rectangle at the nearer corner when none.
  constexpr Rect intersection(const Rect& other) const {
    const std::uint16_t left = std::max(x, other.x);
    const std::uint16_t top = std::max(y, other.y);
    const std::uint16_t end_x = std::max(left, std::min(right(), other.right()));
    const std::uint16_t end_y = std::max(top, std::min(bottom(), other.bottom()));
    return {left, top, static_cast<std::uint16_t>(end_x - left),
            static_cast<std::uint16_t>(end_y - top)};
  }

  // The area less the padding; each size stops at 0 and the origin never passes the
  // area's far edge, so the result always lies inside the area.
  constexpr Rect inner(const Padding& p) const {
    const std::uint16_t end_x = right();
    const std::uint16_t end_y = bottom();
    const std::uint16_t left = std::min(end_x, saturate(x + p.left));
    const std::uint16_t top = std::min(end_y, saturate(y + p.top));
    const std::uint16_t far_x =
        std::max(left, static_cast<std::uint16_t>(end_x - std::min<std::uint16_t>(end_x, p.right)));
    const std::uint16_t far_y =
        std::max(top, static_cast<std::uint16_t>(end_y - std::min<std::uint16_t>(end_y, p.bottom)));
    return {left, top, static_cast<std::uint16_t>(far_x - left),
            static_cast<std::uint16_t>(far_y - top)};
  }

  bool operator==(const Rect&) const = default;

 private:
  static constexpr std::uint16_t saturate(int value) {
    return static_cast<std::uint16_t>(std::min(value, 0xFFFF));
  }
};

}  // namespace inkra::tui
