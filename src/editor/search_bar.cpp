/*
 * Draws the search bar as two lines: the query with an inverse cursor cell on the left, and key
 * hints on the right. draw_search_bar measures both lines. The query gets every column except the
 * hints and one separating column, and the hints are drawn only when both lines fit side by side.
 */
#include "editor/search_bar.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "editor/overlay_hints.h"
#include "tui/block.h"
#include "tui/paragraph.h"
#include "ui/palette.h"

namespace inkra::editor {
namespace {

std::vector<tui::Span> query_spans(const state::App& app) {
  const std::string_view query = app.search_query;
  // search_cursor counts characters, so it is turned into a byte offset. The value after spans the
  // whole character at the cursor, so a multi-byte character is inverted whole.
  const std::size_t at = utf8::byte_offset(query, app.search_cursor);
  const std::size_t after = at < query.size() ? at + utf8::decode(query, at).length : at;
  const tui::Style text{.fg = ui::FG, .bg = ui::BG};
  std::vector<tui::Span> spans;
  spans.push_back(hint_label(" Search: "));
  spans.emplace_back(std::string(query.substr(0, at)), text);
  // At the end of the query the inverse cell is a blank. For example, query "ab" with cursor 2
  // gives at = after = 2 and an inverted " ".
  spans.emplace_back(at < after ? std::string(query.substr(at, after - at)) : std::string(" "),
                     tui::Style{.fg = ui::BG, .bg = ui::FG});
  spans.emplace_back(std::string(query.substr(after)), text);
  return spans;
}

std::vector<tui::Span> hint_spans() {
  return {hint_key(" Enter "),   hint_label(" Next  "),     hint_key(" Shift+Tab "),
          hint_label(" Prev  "), hint_closing_key(" Esc "), hint_label(" Close ")};
}

void draw_spans(tui::Frame& frame, tui::Rect area, tui::Line line) {
  frame.render_widget(tui::Paragraph{.lines = {std::move(line)}, .style = {.bg = ui::BG}}, area);
}

}  // namespace

void draw_search_bar(tui::Frame& frame, tui::Rect area, const state::App& app) {
  frame.render_widget(tui::Block{.style = {.bg = ui::BG}}, area);
  tui::Line left(query_spans(app));
  tui::Line right(hint_spans());
  const std::size_t left_width = left.width();
  const std::size_t right_width = right.width();
  const std::size_t width = area.width;
  // With width 40 and hints 35 columns wide, the query gets 4 columns. When the width does not
  // exceed hints + 1, it gets 0.
  const auto left_room =
      static_cast<std::uint16_t>(width > right_width + 1 ? width - right_width - 1 : 0);
  draw_spans(frame, {area.x, area.y, left_room, area.height}, std::move(left));
  // The hints are drawn only when the query and hints together are narrower than the bar.
  // Otherwise the query alone keeps its room.
  if (left_width + right_width < width) {
    const auto right_x = static_cast<std::uint16_t>(area.x + width - right_width);
    draw_spans(frame, {right_x, area.y, static_cast<std::uint16_t>(right_width), area.height},
               std::move(right));
  }
}

}  // namespace inkra::editor
