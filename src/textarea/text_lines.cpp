/*
 * Edits a vector of lines with text that may contain line breaks, and works out where inserted
 * text ends. Edits take byte positions, while end_of_text returns a cursor counted in characters.
 */
#include "textarea/text_lines.h"

#include <iterator>

#include "base/utf8.h"

namespace inkra::textarea {

Cursor end_of_text(Cursor start, std::string_view text) {
  const std::size_t last_break = text.rfind('\n');
  if (last_break == std::string_view::npos) {
    // Without a break only the column moves: "héllo" inserted at column 3 ends at column 8.
    return {start.row, start.column + utf8::char_count(text)};
  }
  std::size_t breaks = 0;
  for (char c : text) breaks += c == '\n';
  // The row moves down once per break, and the column counts only the text after the last break:
  // "ab\ncd" inserted at (2, 5) ends at (3, 2).
  return {start.row + breaks, utf8::char_count(text.substr(last_break + 1))};
}

void insert_text(std::vector<std::string>& lines, BytePosition at, std::string_view text) {
  std::string& line = lines[at.row];
  std::size_t piece_end = text.find('\n');
  if (piece_end == std::string_view::npos) {
    line.insert(at.byte, text);
    return;
  }
  // The part of the line after the insert point is cut off and then appended to the last new line.
  std::string tail = line.substr(at.byte);
  line.erase(at.byte);
  line.append(text.substr(0, piece_end));

  std::vector<std::string> added;
  for (std::size_t begin = piece_end + 1;; begin = piece_end + 1) {
    piece_end = text.find('\n', begin);
    if (piece_end == std::string_view::npos) {
      added.emplace_back(text.substr(begin));
      break;
    }
    added.emplace_back(text.substr(begin, piece_end - begin));
  }
  added.back().append(tail);
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at.row + 1),
               std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
}

std::string remove_text(std::vector<std::string>& lines, BytePosition from, BytePosition to) {
  std::string& first = lines[from.row];
  if (from.row == to.row) {
    std::string removed = first.substr(from.byte, to.byte - from.byte);
    first.erase(from.byte, to.byte - from.byte);
    return removed;
  }
  // Removed rows come back joined by '\n', the same form insert_text splits on.
  std::string removed = first.substr(from.byte);
  for (std::size_t row = from.row + 1; row < to.row; ++row) {
    removed += '\n';
    removed += lines[row];
  }
  const std::string& last = lines[to.row];
  removed += '\n';
  removed.append(last, 0, to.byte);

  // The first line keeps its head and takes the last line's tail; the rows after it, up to and
  // including `to.row`, are then erased.
  first.erase(from.byte);
  first.append(last, to.byte);
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(from.row + 1),
              lines.begin() + static_cast<std::ptrdiff_t>(to.row + 1));
  return removed;
}

}  // namespace inkra::textarea
