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

// The shift of one band that spares the most rows from drawing, if it spares at least
// two; `by` is 0 otherwise. Both buffers cover the same area. `scratch` is working space
// kept between calls.
RowShift find_row_shift(const Buffer& before, const Buffer& now,
                        std::vector<std::uint64_t>& scratch);

// Moves the band's rows in `buffer` as the terminal moves them, the rows coming in blank.
void shift_rows(Buffer& buffer, const RowShift& shift);

}  // namespace inkra::tui
