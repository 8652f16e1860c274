#pragma once

#include <cstdint>
#include <vector>

#include "tui/buffer.h"

namespace inkra::tui {

// A band of rows that a new frame shows moved up or down from where the old frame
// showed them, as a scrolling view does. The terminal can move such a band itself (a
// scrolling region, then lines deleted or inserted at its top), so only the rows coming
// in need drawing.
struct RowShift {
  // The first and last row of the band, in screen rows.
  std::uint16_t top = 0;
  std::uint16_t bottom = 0;
  // Rows the band's text moves: up when positive, down when negative; 0 for no shift.
  int by = 0;
};

// Fills `hashes` with a hash of every row of `buffer`, top to bottom: rows with equal
// hashes are taken for equal until checked cell by cell.
void hash_rows(const Buffer& buffer, std::vector<std::uint64_t>& hashes);

// The shift of one band that spares the most rows from drawing, if it spares at least
// two; `by` is 0 otherwise. Both buffers cover the same area, and the hashes are theirs
// as `hash_rows` gives them.
RowShift find_row_shift(const Buffer& before, const Buffer& now,
                        const std::vector<std::uint64_t>& old_rows,
                        const std::vector<std::uint64_t>& new_rows);

// Moves the band's rows in `buffer` as the terminal moves them, the rows coming in blank.
void shift_rows(Buffer& buffer, const RowShift& shift);

}  // namespace inkra::tui
