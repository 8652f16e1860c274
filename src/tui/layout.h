#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "tui/rect.h"

namespace inkra::tui {

// How one part of a split asks for its size.
enum class ConstraintKind : std::uint8_t { Length, Min, Fill, Percentage };

// One part's size request; build it with Length, Min, Fill or Percentage.
struct Constraint {
  ConstraintKind kind = ConstraintKind::Length;
  std::uint16_t value = 0;
  bool operator==(const Constraint&) const = default;
};

// Exactly n cells.
constexpr Constraint Length(std::uint16_t n) {
  return {ConstraintKind::Length, n};
}
// At least n cells, and a share of what is left when no Fill part takes it.
constexpr Constraint Min(std::uint16_t n) {
  return {ConstraintKind::Min, n};
}
// A share of what is left, by weight n.
constexpr Constraint Fill(std::uint16_t n) {
  return {ConstraintKind::Fill, n};
}
// p percent of the area (p above 100 counts as 100), rounded down.
constexpr Constraint Percentage(std::uint16_t p) {
  return {ConstraintKind::Percentage, p};
}

enum class Direction : std::uint8_t { Vertical, Horizontal };

// Splits an area into consecutive parts, top to bottom or left to right, with no margin
// and no spacing. With n the area's size along the direction, the rule is:
//
// 1. Each part asks for a base size: Length(v) and Min(v) v, Percentage(p)
//    floor(n * p / 100), Fill 0.
// 2. When the bases add up to more than n, the parts give way from the last one
//    backwards: the last part shrinks (down to 0) before the one before it does, so the
//    sizes never add up to more than n and the first parts keep what they asked for.
// 3. When space is left over, Fill parts share it by weight, each floor(left * w / W);
//    the cells that rounding leaves go one each to the earliest Fill parts of nonzero
//    weight. Without such a Fill part, the Min parts share it equally the same way.
//    With neither, the space stays unused after the last part.
//
// So the parts always lie inside the area, one right after the other, in the order of
// the constraints, and the result is the same for the same input.
class Layout {
 public:
  // A top-to-bottom split by `constraints`.
  static Layout vertical(std::vector<Constraint> constraints);
  // A left-to-right split by `constraints`.
  static Layout horizontal(std::vector<Constraint> constraints);

  // One rectangle per constraint, in order, inside `area`.
  std::vector<Rect> split(Rect area) const;

 private:
  Layout(Direction direction, std::vector<Constraint> constraints)
      : direction_(direction), constraints_(std::move(constraints)) {}

  Direction direction_;
  std::vector<Constraint> constraints_;
};

// The sizes the rule above gives `constraints` in `total` cells, in order.
std::vector<std::uint16_t> solve_sizes(std::uint16_t total,
                                       const std::vector<Constraint>& constraints);

}  // namespace inkra::tui
