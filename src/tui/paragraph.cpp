#include "tui/paragraph.h"

#include <algorithm>
#include <string_view>

namespace inkra::tui {
namespace {

bool has_line_feed(const Line& line) {
  return std::any_of(line.spans.begin(), line.spans.end(),
                     [](const Span& span) { return span.content.find('\n') != std::string::npos; });
}

// The rows a line shows when each line feed in its spans starts a new row; every row
// keeps the line's style and alignment.
std::vector<Line> split_at_line_feeds(const Line& line) {
  std::vector<Line> rows(1);
  const auto start_row = [&] {
    rows.back().style = line.style;
    rows.back().alignment = line.alignment;
  };
  start_row();
  for (const Span& span : line.spans) {
    std::string_view rest = span.content;
    for (std::size_t feed = rest.find('\n'); feed != std::string_view::npos;
         feed = rest.find('\n')) {
      if (feed > 0) rows.back().spans.emplace_back(std::string(rest.substr(0, feed)), span.style);
      rows.emplace_back();
      start_row();
      rest.remove_prefix(feed + 1);
    }
    if (!rest.empty()) rows.back().spans.emplace_back(std::string(rest), span.style);
  }
  return rows;
}

}  // namespace

void Paragraph::render(Rect area, Buffer& buffer) const {
  area = area.intersection(buffer.area());
  if (area.is_empty()) return;
  buffer.set_style(area, style);
  const Rect inner = block ? block->inner(area) : area;
  if (block) block->render(area, buffer);
  if (inner.is_empty()) return;

  std::uint16_t y = inner.y;
  const auto draw_row = [&](const Line& row) {
    // Only a centred row needs its width, and only up to the area's: a wider one is cut
    // like a left one.
    const bool centre = row.alignment.value_or(alignment) == Alignment::Center;
    const std::size_t width = centre ? row.width(inner.width) : inner.width;
    const auto offset =
        static_cast<std::uint16_t>(width < inner.width ? (inner.width - width) / 2 : 0);
    buffer.set_line({static_cast<std::uint16_t>(inner.x + offset), y}, row,
                    static_cast<std::uint16_t>(inner.width - offset));
    ++y;
  };
  for (const Line& line : lines) {
    if (y >= inner.bottom()) return;
    if (!has_line_feed(line)) {
      draw_row(line);
      continue;
    }
    for (const Line& row : split_at_line_feeds(line)) {
      if (y >= inner.bottom()) return;
      draw_row(row);
    }
  }
}

}  // namespace inkra::tui
