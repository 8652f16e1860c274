#include "ui/stats_chart.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf8.h"
#include "tui/block.h"
#include "tui/paragraph.h"
#include "ui/palette.h"
#include "ui/symbols.h"
#include "ui/text_line.h"

namespace inkra::ui {
namespace {

// A date label shows the end of the service's date text, "03-05" of "2025-03-05".
constexpr std::size_t LABEL_CHARS = 5;
// Below this many columns every column may start a label; wider charts show about four.
constexpr std::size_t LABEL_EVERY_COLUMN_BELOW = 9;
constexpr std::size_t LABELS_ACROSS = 4;

// The day each column shows: every day when they fit, else days picked at an even
// (fractional) step so that the whole period spans the width.
std::vector<std::size_t> column_days(std::size_t days, std::size_t width) {
  const std::size_t bars = std::min(days, width);
  const double step = static_cast<double>(days) / static_cast<double>(bars);
  std::vector<std::size_t> columns(bars);
  for (std::size_t i = 0; i < bars; ++i) {
    const auto sampled = static_cast<std::size_t>(static_cast<double>(i) * step);
    // The clamp keeps a rounding of the step from ever reading past the last day.
    columns[i] = days <= width ? i : std::min(sampled, days - 1);
  }
  return columns;
}

// The cell of a column holding `value` in the row whose top stands at `threshold`, a row
// being worth `row_value`: full at or above the threshold, a partial block when the
// value reaches at least half into the row, else blank.
tui::Span chart_cell(double value, double threshold, double row_value) {
  if (value >= threshold) return tui::Span(std::string(CURSOR_BLOCK), {.fg = ACCENT});
  if (value < threshold - row_value / 2) return tui::Span(" ");
  const double eighths = std::round((value - (threshold - row_value)) / row_value * 8.0);
  const auto index = static_cast<std::size_t>(std::clamp(eighths, 0.0, 8.0));
  return tui::Span(std::string(EIGHTHS[index]), {.fg = ACCENT});
}

// The last LABEL_CHARS characters of a date, padded with blanks to `room` characters.
std::string date_label(std::string_view date, std::size_t room) {
  const std::string text = utf8::printable(date);
  const std::size_t count = utf8::char_count(text);
  std::string label =
      count > LABEL_CHARS ? text.substr(utf8::byte_offset(text, count - LABEL_CHARS)) : text;
  const std::size_t label_chars = std::min(count, LABEL_CHARS);
  if (label_chars < room) label.append(room - label_chars, ' ');
  return label;
}

// Labels every `interval` columns, each padded to the interval; a label needs LABEL_CHARS
// columns from where it starts, so the last columns start none.
tui::Line label_row(const std::vector<api::DayViews>& days,
                    const std::vector<std::size_t>& columns) {
  const std::size_t bars = columns.size();
  const std::size_t interval = bars < LABEL_EVERY_COLUMN_BELOW ? 1 : bars / LABELS_ACROSS;
  std::vector<tui::Span> labels;
  for (std::size_t k = 0; k + LABEL_CHARS <= bars; k += interval) {
    labels.emplace_back(date_label(days[columns[k]].date, interval), tui::Style{.fg = MUTED});
  }
  return tui::Line(std::move(labels));
}

// The chart's rows from the top, then the label row, filling `content` (at least 2 rows
// and 1 column). Every day sets the scale, shown or not.
std::vector<tui::Line> chart_lines(const std::vector<api::DayViews>& days, tui::Rect content) {
  std::uint64_t largest = 0;
  for (const api::DayViews& day : days) largest = std::max(largest, day.count);
  const double top = static_cast<double>(std::max<std::uint64_t>(largest, 1));
  const std::vector<std::size_t> columns = column_days(days.size(), content.width);
  const std::size_t rows = content.height - 1u;
  const double height = static_cast<double>(rows);
  const double row_value = top / height;

  std::vector<tui::Line> lines;
  lines.reserve(rows + 1);
  for (std::size_t r = 0; r < rows; ++r) {
    const double threshold = (height - static_cast<double>(r)) / height * top;
    std::vector<tui::Span> cells;
    cells.reserve(columns.size());
    for (const std::size_t day : columns) {
      cells.push_back(chart_cell(static_cast<double>(days[day].count), threshold, row_value));
    }
    lines.emplace_back(std::move(cells));
  }
  lines.push_back(label_row(days, columns));
  return lines;
}

}  // namespace

void draw_views_chart(tui::Frame& frame, const state::App& app, tui::Rect area) {
  const tui::Block panel{.borders = tui::Borders::All,
                         .title = tui::Line(tui::Span(" Views over time ")),
                         .title_style = {.fg = MUTED},
                         .border_style = {.fg = BORDER},
                         .style = {.bg = BG},
                         .padding = {.left = 1, .right = 1}};
  frame.render_widget(panel, area);
  const tui::Rect content = panel.inner(area);
  if (!app.stats || app.stats->views_by_day.empty()) {
    draw_line(frame, content, tui::Span("No data available", {.fg = MUTED}),
              tui::Alignment::Center);
    return;
  }
  if (content.height < 2 || content.width == 0) return;
  frame.render_widget(tui::Paragraph{.lines = chart_lines(app.stats->views_by_day, content)},
                      content);
}

}  // namespace inkra::ui
