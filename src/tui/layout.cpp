/*
 * Turns a list of size constraints into cell counts along one axis, then into rectangles.
 * solve_sizes first gives fixed, minimum and percentage parts their sizes. It then cuts any
 * overflow from the end, or hands the leftover to fill parts by weight, or, when there are no
 * fills, to minimum parts in equal shares. Layout::split runs it on the area's height or width and
 * lays the parts end to end.
 */
#include "tui/layout.h"

#include <algorithm>
#include <cstdint>

namespace inkra::tui {
namespace {

// Shares `left` cells among parts of the given weights: floor shares, then one cell each
// to the earliest parts of nonzero weight until nothing is left.
void share(std::uint64_t left, const std::vector<std::size_t>& parts,
           const std::vector<Constraint>& constraints, std::vector<std::uint64_t>& sizes,
           bool by_weight) {
  // Min parts share equally, so each counts as weight 1.
  const auto weight = [&](std::size_t i) -> std::uint64_t {
    return by_weight ? constraints[i].value : 1;
  };
  std::uint64_t total_weight = 0;
  for (std::size_t i : parts) total_weight += weight(i);
  if (total_weight == 0) return;
  std::uint64_t given = 0;
  for (std::size_t i : parts) {
    const std::uint64_t portion = left * weight(i) / total_weight;
    sizes[i] += portion;
    given += portion;
  }
  // Example: 10 cells over weights 1 and 2 gives floors 3 and 6, and this loop adds the last cell
  // to the first part, making 4 and 6. One pass is enough, since each floor loses less than a cell
  // and zero weights lose nothing.
  for (std::size_t i : parts) {
    if (given == left) break;
    if (weight(i) == 0) continue;
    ++sizes[i];
    ++given;
  }
}

}  // namespace

std::vector<std::uint16_t> solve_sizes(std::uint16_t total,
                                       const std::vector<Constraint>& constraints) {
  std::vector<std::uint64_t> sizes(constraints.size(), 0);
  std::vector<std::size_t> fills;
  std::vector<std::size_t> mins;
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < constraints.size(); ++i) {
    const Constraint& c = constraints[i];
    switch (c.kind) {
      case ConstraintKind::Length:
        sizes[i] = c.value;
        break;
      case ConstraintKind::Min:
        sizes[i] = c.value;
        mins.push_back(i);
        break;
      case ConstraintKind::Fill:
        // A Fill of weight 0 gets nothing, not even leftover.
        if (c.value > 0) fills.push_back(i);
        break;
      case ConstraintKind::Percentage:
        sizes[i] = std::uint64_t{total} * std::min<std::uint16_t>(c.value, 100) / 100;
        break;
    }
    sum += sizes[i];
  }

  // Overflow is taken from the last parts first: Length 6 and Length 6 in 10 cells become 6 and 4.
  if (sum > total) {
    std::uint64_t excess = sum - total;
    for (std::size_t i = sizes.size(); i-- > 0 && excess > 0;) {
      const std::uint64_t cut = std::min(sizes[i], excess);
      sizes[i] -= cut;
      excess -= cut;
    }
  } else if (!fills.empty()) {
    // Leftover goes to fills only; Min parts grow just when there are none, and with neither it
    // stays unused.
    share(total - sum, fills, constraints, sizes, true);
  } else if (!mins.empty()) {
    share(total - sum, mins, constraints, sizes, false);
  }

  std::vector<std::uint16_t> result;
  result.reserve(sizes.size());
  // The sizes sum to at most total, so none is cut by the narrowing.
  for (std::uint64_t size : sizes) result.push_back(static_cast<std::uint16_t>(size));
  return result;
}

Layout Layout::vertical(std::vector<Constraint> constraints) {
  return Layout(Direction::Vertical, std::move(constraints));
}

Layout Layout::horizontal(std::vector<Constraint> constraints) {
  return Layout(Direction::Horizontal, std::move(constraints));
}

std::vector<Rect> Layout::split(Rect area) const {
  const bool vertical = direction_ == Direction::Vertical;
  const std::uint16_t start = vertical ? area.y : area.x;
  const auto total = static_cast<std::uint16_t>((vertical ? area.bottom() : area.right()) - start);
  std::vector<Rect> parts;
  parts.reserve(constraints_.size());
  std::uint16_t offset = start;
  for (std::uint16_t size : solve_sizes(total, constraints_)) {
    if (vertical) {
      parts.push_back({area.x, offset, static_cast<std::uint16_t>(area.right() - area.x), size});
    } else {
      parts.push_back({offset, area.y, size, static_cast<std::uint16_t>(area.bottom() - area.y)});
    }
    // As the sizes sum to at most total, the last part ends within the area.
    offset = static_cast<std::uint16_t>(offset + size);
  }
  return parts;
}

}  // namespace inkra::tui
