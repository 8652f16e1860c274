#include "textarea/column_index.h"

#include <algorithm>

#include "base/utf8.h"
#include "textarea/line_columns.h"

namespace inkra::textarea {
namespace {

// Lines shorter than this are walked from their start.
constexpr std::size_t INDEXED_LINE_BYTES = 4096;
// Bytes between two checkpoints: the most any question walks past its checkpoint.
constexpr std::size_t CHECKPOINT_BYTES = 256;
// Lines that keep checkpoints at once; beyond this the index starts afresh, so a walk
// down a text of many long lines cannot grow it without bound.
constexpr std::size_t INDEXED_LINES = 64;

}  // namespace

LinePlace step_over(std::string_view line, LinePlace at, std::size_t tab_width) {
  const auto lead = static_cast<unsigned char>(line[at.byte]);
  if (lead >= 0x20 && lead < 0x7F) return {at.byte + 1, at.column + 1, at.cells + 1};
  const utf8::Decoded d = utf8::decode(line, at.byte);
  return {at.byte + d.length, at.column + 1,
          at.cells + cell_width(d.code_point, at.cells, tab_width)};
}

LinePlace ColumnIndex::nearest_checkpoint(std::size_t row, std::string_view line, auto past) {
  if (line.size() < INDEXED_LINE_BYTES) return {};
  auto found = rows_.find(row);
  if (found == rows_.end()) {
    if (rows_.size() >= INDEXED_LINES) rows_.clear();
    found = rows_.emplace(row, std::vector<LinePlace>{LinePlace{}}).first;
  }
  std::vector<LinePlace>& marks = found->second;
  LinePlace at = marks.back();
  while (!past(marks.back()) && at.byte < line.size()) {
    const std::size_t next = at.byte + CHECKPOINT_BYTES;
    while (at.byte < next && at.byte < line.size()) at = step_over(line, at, tab_width_);
    marks.push_back(at);
  }
  return *std::prev(std::partition_point(marks.begin(), marks.end(),
                                         [&](const LinePlace& place) { return !past(place); }));
}

LinePlace ColumnIndex::at_column(std::size_t row, std::string_view line, std::size_t column) {
  LinePlace at = nearest_checkpoint(
      row, line, [column](const LinePlace& place) { return place.column > column; });
  while (at.column < column && at.byte < line.size()) at = step_over(line, at, tab_width_);
  return at;
}

LinePlace ColumnIndex::at_cells(std::size_t row, std::string_view line, std::size_t cells) {
  LinePlace at = nearest_checkpoint(
      row, line, [cells](const LinePlace& place) { return place.cells > cells; });
  while (at.cells < cells && at.byte < line.size()) {
    const LinePlace next = step_over(line, at, tab_width_);
    if (next.cells > cells) break;
    at = next;
  }
  return at;
}

void ColumnIndex::edited(std::size_t row, std::size_t byte, bool lines_moved) {
  if (lines_moved) std::erase_if(rows_, [row](const auto& entry) { return entry.first > row; });
  const auto found = rows_.find(row);
  if (found == rows_.end()) return;
  std::vector<LinePlace>& marks = found->second;
  // A checkpoint at `byte` itself still holds: only what follows it changed.
  marks.erase(std::upper_bound(marks.begin(), marks.end(), byte,
                               [](std::size_t b, const LinePlace& p) { return b < p.byte; }),
              marks.end());
  if (marks.empty()) rows_.erase(found);
}

}  // namespace inkra::textarea
