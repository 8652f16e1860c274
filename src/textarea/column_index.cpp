#include "textarea/column_index.h"

#include <algorithm>

#include "base/unicode.h"
#include "base/utf8.h"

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

LinePlace step_over_glyph(std::string_view line, LinePlace at, std::size_t tab_width) {
  if (line[at.byte] == '\t') {
    return {at.byte + 1, at.column + 1, at.cells + tab_width - at.cells % tab_width};
  }
  // The common glyphs of one character are told apart without asking for the glyph,
  // which looks up several properties of the characters after it.
  const utf8::Decoded d = utf8::decode(line, at.byte);
  const std::size_t after = at.byte + d.length;
  const auto alone = [&](int width) {
    return LinePlace{after, at.column + 1, at.cells + static_cast<std::size_t>(width)};
  };
  // A control character is a glyph of its own, shown as one replacement cell.
  if (utf8::is_control(d.code_point)) return alone(1);
  // Nothing that joins a character is ASCII.
  if (after == line.size() || static_cast<unsigned char>(line[after]) < 0x80) {
    return alone(unicode::char_width(d.code_point));
  }
  // Only characters of no width join an ASCII one.
  if (d.code_point < 0x80 && unicode::char_width(utf8::decode(line, after).code_point) != 0) {
    return alone(1);
  }
  const unicode::Glyph glyph = unicode::next_glyph(line, at.byte);
  return {at.byte + glyph.length, at.column + utf8::char_count(line.substr(at.byte, glyph.length)),
          at.cells + static_cast<std::size_t>(glyph.width)};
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
  const auto first_past = std::partition_point(
      marks.begin(), marks.end(), [&](const LinePlace& place) { return !past(place); });
  return first_past == marks.begin() ? marks.front() : *std::prev(first_past);
}

GlyphPlace ColumnIndex::glyph_at(std::size_t row, std::string_view line, std::size_t column) {
  LinePlace at = nearest_checkpoint(
      row, line, [column](const LinePlace& place) { return place.column > column; });
  while (at.byte < line.size()) {
    const LinePlace next = step_over(line, at, tab_width_);
    if (next.column > column) return {at, next};
    at = next;
  }
  return {at, at};
}

LinePlace ColumnIndex::at_column(std::size_t row, std::string_view line, std::size_t column) {
  const GlyphPlace glyph = glyph_at(row, line, column);
  LinePlace at = glyph.start;
  while (at.column < column && at.byte < glyph.end.byte) {
    at.byte += utf8::decode(line, at.byte).length;
    ++at.column;
  }
  return at;
}

LinePlace ColumnIndex::at_cells(std::size_t row, std::string_view line, std::size_t cells) {
  // A checkpoint at `cells` itself may follow glyphs of no width that start there too
  // (marks after a tab), and the first of those is the answer: start before it.
  LinePlace at = nearest_checkpoint(
      row, line, [cells](const LinePlace& place) { return place.cells >= cells; });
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
  // A glyph ends where the first character that cannot join it stands, so a checkpoint
  // before `byte` still holds; one at `byte` itself does not, as what is there now may
  // join the glyph before it (a skin tone typed after a hand).
  marks.erase(std::lower_bound(marks.begin(), marks.end(), byte,
                               [](const LinePlace& p, std::size_t b) { return p.byte < b; }),
              marks.end());
  if (marks.empty()) rows_.erase(found);
}

}  // namespace inkra::textarea
