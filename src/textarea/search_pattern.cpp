/*
 * Wraps an RE2 regex to find matches within a line as character columns, and to step the cursor to
 * the next or previous match across lines, wrapping around. Byte offsets from RE2 are first moved
 * forward to a character boundary and then counted into columns. Forward search needs only the
 * first match of each other line, so it makes one Match call per line. Backward search needs the
 * last match, so it collects all of them.
 */
#include "textarea/search_pattern.h"

#include <re2/re2.h>

#include <algorithm>
#include <iterator>

#include "base/utf8.h"

namespace inkra::textarea {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx.
bool is_continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// The first character boundary at or after `byte`: an empty match may fall inside a
// character, and no position may split one.
std::size_t boundary_from(std::string_view line, std::size_t byte) {
  while (byte < line.size() && is_continuation(line[byte])) ++byte;
  return byte;
}

// Turns increasing byte offsets of one line into character columns in one pass.
class ColumnCounter {
 public:
  explicit ColumnCounter(std::string_view line) : line_(line) {}
  // Byte offsets must not decrease from one call to the next: only the bytes since the previous
  // call are counted, which keeps converting a whole line linear.
  std::size_t column_of(std::size_t byte) {
    column_ += utf8::char_count(line_.substr(byte_, byte - byte_));
    byte_ = byte;
    return column_;
  }

 private:
  std::string_view line_;
  std::size_t byte_ = 0;
  std::size_t column_ = 0;
};

std::optional<std::size_t> first_match_column(const re2::RE2& regex, std::string_view line) {
  re2::StringPiece found;
  if (!regex.Match(re2::StringPiece(line.data(), line.size()), 0, line.size(), re2::RE2::UNANCHORED,
                   &found, 1)) {
    return std::nullopt;
  }
  const auto begin = static_cast<std::size_t>(found.data() - line.data());
  return utf8::char_count(line.substr(0, boundary_from(line, begin)));
}

}  // namespace

Status SearchPattern::set(std::string_view pattern) {
  if (pattern.empty()) {
    regex_.reset();
    return {};
  }
  re2::RE2::Options options;
  // A bad pattern is reported through the returned Status instead of being logged by RE2.
  options.set_log_errors(false);
  auto regex =
      std::make_shared<const re2::RE2>(re2::StringPiece(pattern.data(), pattern.size()), options);
  // On failure `regex_` is untouched, because it is only replaced after ok() succeeds.
  if (!regex->ok()) return fail("Invalid search pattern", Error(regex->error()));
  regex_ = std::move(regex);
  return {};
}

std::vector<MatchSpan> SearchPattern::matches(std::string_view line) const {
  std::vector<MatchSpan> spans;
  if (!regex_) return spans;
  const re2::StringPiece text(line.data(), line.size());
  ColumnCounter columns(line);
  // `pos` may equal the line's size, so an empty match at the line's end is still found.
  for (std::size_t pos = 0; pos <= line.size();) {
    re2::StringPiece found;
    if (!regex_->Match(text, pos, line.size(), re2::RE2::UNANCHORED, &found, 1)) break;
    const std::size_t begin =
        boundary_from(line, static_cast<std::size_t>(found.data() - line.data()));
    const std::size_t end = boundary_from(line, begin + found.size());
    spans.push_back({columns.column_of(begin), columns.column_of(end)});
    // After an empty match the search moves on one character. For example, the pattern x* on "ab"
    // gives empty spans at columns 0, 1 and 2, and then `pos` becomes 3 and the loop ends.
    pos = end > begin ? end : boundary_from(line, begin + 1);
  }
  return spans;
}

std::optional<Cursor> SearchPattern::next(const std::vector<std::string>& lines, Cursor from,
                                          const std::vector<MatchSpan>& here) const {
  if (!regex_) return std::nullopt;
  const auto after = std::partition_point(
      here.begin(), here.end(), [&](const MatchSpan& span) { return span.begin <= from.column; });
  if (after != here.end()) return Cursor{from.row, after->begin};
  // Visits each other row once, from the next one around to the one above. For example, with 3
  // lines and the cursor on row 2, rows 0 and then 1 are checked.
  for (std::size_t step = 1; step < lines.size(); ++step) {
    const std::size_t row = (from.row + step) % lines.size();
    if (auto column = first_match_column(*regex_, lines[row])) return Cursor{row, *column};
  }
  // Only the cursor's own line is left, so the search wraps to its first match, which may be at
  // the cursor itself.
  if (!here.empty()) return Cursor{from.row, here.front().begin};
  return std::nullopt;
}

std::optional<Cursor> SearchPattern::previous(const std::vector<std::string>& lines, Cursor from,
                                              const std::vector<MatchSpan>& here) const {
  if (!regex_) return std::nullopt;
  const auto before = std::partition_point(
      here.begin(), here.end(), [&](const MatchSpan& span) { return span.begin < from.column; });
  if (before != here.begin()) return Cursor{from.row, std::prev(before)->begin};
  for (std::size_t step = 1; step < lines.size(); ++step) {
    const std::size_t row = (from.row + lines.size() - step) % lines.size();
    const std::vector<MatchSpan> spans = matches(lines[row]);
    if (!spans.empty()) return Cursor{row, spans.back().begin};
  }
  if (!here.empty()) return Cursor{from.row, here.back().begin};
  return std::nullopt;
}

}  // namespace inkra::textarea
