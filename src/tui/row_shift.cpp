#include "tui/row_shift.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <numeric>

namespace inkra::tui {
namespace {

// Rows next to a band of equal rows that may join it while nearly equal.
constexpr int MAX_NEAR_ROWS = 2;

}  // namespace

void hash_rows(const Buffer& buffer, std::vector<std::uint64_t>& hashes) {
  const Rect area = buffer.area();
  hashes.resize(area.height);
  const Cell* cell = buffer.cells().data();
  for (std::uint64_t& hash : hashes) {
    hash = 0;
    for (const Cell* end = cell + area.width; cell != end; ++cell) {
      const std::uint64_t style =
          std::uint64_t{colour_key(cell->style.fg)} << 32 ^ colour_key(cell->style.bg) ^
          std::uint64_t{static_cast<std::uint8_t>(cell->style.modifiers)} << 25;
      hash = (hash ^ cell->symbol.hash() ^ style) * 0x100000001B3ull + 1;
    }
  }
}

RowShift find_row_shift(const Buffer& before, const Buffer& now,
                        const std::vector<std::uint64_t>& old_hashes,
                        const std::vector<std::uint64_t>& new_hashes) {
  const Rect area = now.area();
  const int height = area.height;
  const std::uint16_t width = area.width;
  if (height < 3 || width == 0 || before.area() != area) return {};
  const std::uint64_t* old_rows = old_hashes.data();
  const std::uint64_t* new_rows = new_hashes.data();
  // For every distance, the runs of rows whose text came from that far below (by > 0)
  // or above: the one that spares the most rows wins.
  RowShift best;
  int best_spared = 1;
  for (int by = 1 - height; by < height; ++by) {
    if (by == 0) continue;
    const int first = std::max(0, -by);
    const int end = std::min(height, height - by);
    int run = -1;
    int spared = 0;
    for (int y = first; y <= end; ++y) {
      if (y < end && new_rows[y] == old_rows[y + by]) {
        if (run < 0) {
          run = y;
          spared = 0;
        }
        if (new_rows[y] != old_rows[y]) ++spared;
        continue;
      }
      if (run >= 0 && spared > best_spared) {
        best_spared = spared;
        // The region holds the run and the rows its text came from.
        best = by > 0 ? RowShift{static_cast<std::uint16_t>(run),
                                 static_cast<std::uint16_t>(y - 1 + by), by}
                      : RowShift{static_cast<std::uint16_t>(run + by),
                                 static_cast<std::uint16_t>(y - 1), by};
      }
      run = -1;
    }
  }
  if (best.by == 0) return {};
  // A hash is no proof: every row the shift keeps must really hold what it will show.
  const auto row_of = [&](const Buffer& buffer, int y) {
    return buffer.cell({area.x, static_cast<std::uint16_t>(area.y + y)});
  };
  int moved_first = best.by > 0 ? best.top : best.top - best.by;
  int moved_end = best.by > 0 ? best.bottom + 1 - best.by : best.bottom + 1;
  for (int y = moved_first; y < moved_end; ++y) {
    const Cell* shown = row_of(now, y);
    if (!std::equal(shown, shown + width, row_of(before, y + best.by))) return {};
  }
  // A row next to the band that the shift brings closer to what it will show, such as
  // the one a cursor leaves, moves with it: its few differences cost less than the row.
  const auto differences = [&](int y, int from) {
    const Cell* shown = row_of(now, y);
    const Cell* kept = row_of(before, from);
    return std::inner_product(shown, shown + width, kept, 0, std::plus<>(),
                              [](const Cell& a, const Cell& b) { return a == b ? 0 : 1; });
  };
  const auto closer_moved = [&](int y) {
    const int from = y + best.by;
    return from >= 0 && from < height && differences(y, from) < differences(y, y);
  };
  for (int extra = 0; extra < MAX_NEAR_ROWS && moved_end < height && closer_moved(moved_end);
       ++extra) {
    ++moved_end;
  }
  for (int extra = 0; extra < MAX_NEAR_ROWS && moved_first > 0 && closer_moved(moved_first - 1);
       ++extra) {
    --moved_first;
  }
  const int top = best.by > 0 ? moved_first : moved_first + best.by;
  const int bottom = best.by > 0 ? moved_end - 1 + best.by : moved_end - 1;
  return {static_cast<std::uint16_t>(area.y + top), static_cast<std::uint16_t>(area.y + bottom),
          best.by};
}

void shift_rows(Buffer& buffer, const RowShift& shift) {
  const Rect area = buffer.area();
  const auto row = [&](int y) { return buffer.cell({area.x, static_cast<std::uint16_t>(y)}); };
  const int distance = std::abs(shift.by);
  if (shift.by > 0) {
    for (int y = shift.top; y + distance <= shift.bottom; ++y) {
      std::move(row(y + distance), row(y + distance) + area.width, row(y));
    }
    buffer.reset({area.x, static_cast<std::uint16_t>(shift.bottom + 1 - distance), area.width,
                  static_cast<std::uint16_t>(distance)});
  } else {
    for (int y = shift.bottom; y - distance >= shift.top; --y) {
      std::move(row(y - distance), row(y - distance) + area.width, row(y));
    }
    buffer.reset({area.x, shift.top, area.width, static_cast<std::uint16_t>(distance)});
  }
}

}  // namespace inkra::tui
