/*
 * Joins an edit buffer, a search pattern, a match cache and a viewport into one widget. Key input
 * goes to the buffer, and the rows it reports as changed are dropped from the match cache; a new
 * pattern empties the cache. Drawing first scrolls the viewport to the cursor's cell. It then lays
 * out each visible line and styles the search matches on it, and finally styles the cursor's
 * cells.
 */
#include "textarea/text_area.h"

#include <algorithm>
#include <utility>

#include "textarea/line_layout.h"

namespace inkra::textarea {
namespace {

EditSettings edit_settings(const TextAreaOptions& options) {
  return {.tab_width = options.tab_width, .history_size = options.history_size};
}

// The cells the cursor covers: those of the glyph holding the character under it (a
// tab shows the cursor on its first cell, a glyph of no width on the cell it starts),
// or one blank cell after the end of the line.
CursorCell cursor_cell(std::string_view line, std::size_t row, GlyphPlace glyph) {
  // The width is at least one, so the cursor stays visible on a glyph of no width and past the
  // line's end.
  const std::size_t cells = glyph.end.cells - glyph.start.cells;
  const bool tab = glyph.start.byte < line.size() && line[glyph.start.byte] == '\t';
  return {row, glyph.start.cells, tab ? 1 : std::max<std::size_t>(cells, 1)};
}

std::uint16_t narrow(std::size_t value) {
  return static_cast<std::uint16_t>(value);
}

}  // namespace

TextArea::TextArea(TextAreaOptions options) : TextArea(std::vector<std::string>{}, options) {}

TextArea::TextArea(std::vector<std::string> lines, TextAreaOptions options)
    : options_(std::move(options)), buffer_(std::move(lines), edit_settings(options_)) {
  // Drawing takes its tab width from here, and cell_width divides by it, so it must be at least 1.
  options_.tab_width = std::max<std::size_t>(options_.tab_width, 1);
}

bool TextArea::input(const tui::KeyEvent& key) {
  // PageUp and PageDown move by `viewport_.rows`, the height stored by the last render.
  const bool bound = buffer_.input(key, viewport_.rows);
  if (const std::optional<ChangedRows> changed = buffer_.take_changes()) matches_.edited(*changed);
  return bound;
}

Status TextArea::set_search_pattern(std::string_view pattern) {
  Status set = search_.set(pattern);
  // Only a pattern that compiled clears the cache; on failure the old pattern and its cached
  // matches both stay.
  if (set) matches_.clear();
  return set;
}

bool TextArea::search_forward() {
  const Cursor from = buffer_.cursor();
  const std::vector<std::string>& lines = buffer_.lines();
  const std::optional<Cursor> found =
      search_.next(lines, from, matches_.matches(search_, from.row, lines[from.row]));
  if (found) buffer_.move_to(*found);
  return found.has_value();
}

bool TextArea::search_back() {
  const Cursor from = buffer_.cursor();
  const std::vector<std::string>& lines = buffer_.lines();
  const std::optional<Cursor> found =
      search_.previous(lines, from, matches_.matches(search_, from.row, lines[from.row]));
  if (found) buffer_.move_to(*found);
  return found.has_value();
}

void TextArea::render(tui::Rect area, tui::Buffer& buffer) const {
  // Clipped to the buffer, so no cell is written outside it.
  area = area.intersection(buffer.area());
  if (area.is_empty()) return;
  const std::vector<std::string>& lines = buffer_.lines();
  const Cursor cursor = buffer_.cursor();
  const std::size_t tab_width = options_.tab_width;
  const CursorCell cell = cursor_cell(lines[cursor.row], cursor.row, buffer_.glyph_of(cursor));
  // The scroll is settled before any row is drawn, so the rows drawn below already account for the
  // cursor's cell. The stored height also sets the step of later page moves.
  viewport_ = {follow_cursor(viewport_.scroll, cell, area.height, area.width), area.height,
               area.width};
  const std::size_t left = viewport_.scroll.left_column;
  const std::size_t right = left + area.width;
  // Turns a range of display columns into the screen cells of row `y`, clipped to the visible
  // columns; a range wholly outside gives a width of 0.
  const auto visible = [&](std::size_t from, std::size_t to, std::uint16_t y) {
    from = std::max(from, left);
    to = std::min(to, right);
    return tui::Rect{narrow(area.x + from - left), y, narrow(to > from ? to - from : 0), 1};
  };

  buffer.set_style(area, options_.text_style);
  for (std::uint16_t offset = 0; offset < area.height; ++offset) {
    const auto y = narrow(area.y + offset);
    const std::size_t row = viewport_.scroll.top_row + offset;
    if (row >= lines.size()) {
      // Rows past the end of the text are blanked, so every row of the area is written.
      buffer.set_string({area.x, y}, std::string(area.width, ' '), {}, area.width);
      continue;
    }
    const LineLayout layout =
        layout_line(lines[row], buffer_.place_at_cells(row, left), left, area.width, tab_width);
    buffer.set_string({area.x, y}, layout.cells, {}, area.width);
    if (row == cursor.row) buffer.set_style({area.x, y, area.width, 1}, options_.cursor_line_style);
    // Only the matches that reach into the row's characters: a long line may hold many.
    const std::vector<MatchSpan>& matches = matches_.matches(search_, row, lines[row]);
    // A match covers every glyph it holds a character of; an empty one covers nothing.
    for (auto match = std::partition_point(
             matches.begin(), matches.end(),
             [&](const MatchSpan& span) { return span.end < layout.first_column(); });
         match != matches.end() && match->begin < layout.past_column(); ++match) {
      if (match->begin == match->end) continue;
      buffer.set_style(
          visible(layout.start_of(match->begin, right), layout.end_of(match->end, right), y),
          options_.search_match_style);
    }
  }

  // The placeholder shows only while the text is one empty line, and it is written over the first
  // row after the text.
  const bool empty_text = lines.size() == 1 && lines.front().empty();
  if (empty_text && !options_.placeholder.empty()) {
    buffer.set_string({area.x, area.y}, options_.placeholder, options_.placeholder_style,
                      area.width);
  }
  const auto cursor_y = narrow(area.y + cell.row - viewport_.scroll.top_row);
  // The cursor style is applied last, so it lies over the line style and the match styles.
  buffer.set_style(visible(cell.column, cell.column + cell.width, cursor_y), options_.cursor_style);
}

}  // namespace inkra::textarea
