#include "ui/stats_chart.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "support/buffer_assertions.h"
#include "ui/palette.h"

namespace inkra::ui {
namespace {

using test::area_lines;
using test::expect_lines;
using test::expect_style_at;

// "2025-MM-DD" for day `index` of a period, four weeks to a month: the labels differ.
std::string date_of(std::size_t index) {
  const auto two_digits = [](std::size_t n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
  };
  return "2025-" + two_digits(index / 28 + 1) + "-" + two_digits(index % 28 + 1);
}

state::App app_with_days(const std::vector<std::uint64_t>& counts) {
  state::App app;
  app.stats.emplace();
  for (std::size_t i = 0; i < counts.size(); ++i) {
    app.stats->views_by_day.push_back({.date = date_of(i), .count = counts[i]});
  }
  return app;
}

// A panel whose content (inside border and padding) is `width` x `height` cells.
tui::Buffer draw_chart(const state::App& app, std::uint16_t width, std::uint16_t height) {
  tui::Buffer buffer(tui::Rect{0, 0, static_cast<std::uint16_t>(width + 4),
                               static_cast<std::uint16_t>(height + 2)});
  tui::Frame frame(buffer);
  draw_views_chart(frame, app, buffer.area());
  return buffer;
}

// H = 4 chart rows and top = 8, so one row is worth 2 views.
TEST(ViewsChart, FillsRowsByThresholdWithHalfRowsAsEighths) {
  const tui::Buffer buffer = draw_chart(app_with_days({8, 5, 4, 0}), 20, 5);
  expect_lines(buffer, {
                           "┌ Views over time ─────┐",
                           "│ █                    │",
                           "│ █▄                   │",
                           "│ ███                  │",
                           "│ ███                  │",
                           "│                      │",
                           "└──────────────────────┘",
                       });
  expect_style_at(buffer, {2, 1}, {.fg = ACCENT, .bg = BG});
  expect_style_at(buffer, {3, 2}, {.fg = ACCENT, .bg = BG});
  expect_style_at(buffer, {3, 1}, {.bg = BG});
  expect_style_at(buffer, {0, 0}, {.fg = BORDER, .bg = BG});
  expect_style_at(buffer, {2, 0}, {.fg = MUTED, .bg = BG});
}

// With top = 80 and H = 4 a row spans 20 views: in the top row 70 to 79 are the upper
// half, drawn with the eighths nearest to the value.
TEST(ViewsChart, RoundsTheTopRowsEighths) {
  const tui::Buffer buffer = draw_chart(app_with_days({80, 75, 71, 79, 69, 70}), 10, 5);
  EXPECT_EQ(test::row_text(buffer, 1), "│ █▆▄█ ▄     │");
}

TEST(ViewsChart, SamplesColumnsAndLabelsDates) {
  struct Case {
    std::size_t days;
    std::set<std::size_t> viewed_days;  // 1 view each, the rest none
    std::string bars;
    std::string labels;
  };
  const std::vector<Case> cases = {
      {7, {0, 1, 2, 3, 4, 5, 6}, "███████", "01-0101-0201-03"},
      {30, {0, 7, 29}, "█      █                     █", "01-01  01-08  01-15  01-22  "},
      // 90 days on 60 columns: columns show days 0, 1, 3, 4, 6 ... 88 (a step of 1.5);
      // days 2 and 5 are skipped, labels stand under columns 0, 15, 30 and 45.
      {90,
       {0, 1, 2, 3, 4, 5, 6, 88},
       "█████" + std::string(54, ' ') + "█",
       "01-01          01-23          02-18          03-12          "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    std::vector<std::uint64_t> counts(c.days, 0);
    for (const std::size_t day : c.viewed_days) counts[day] = 1;
    const tui::Buffer buffer = draw_chart(app_with_days(counts), 60, 2);
    const auto pad = [](std::string row, std::size_t used) {
      return row + std::string(60 - used, ' ');
    };
    const std::vector<std::string> content = area_lines(buffer, {2, 1, 60, 2});
    EXPECT_EQ(content[0], pad(c.bars, c.days < 60 ? c.days : 60));
    EXPECT_EQ(content[1], pad(c.labels, c.labels.size()));
  }
}

TEST(ViewsChart, ScalesToTheLargestDayEvenWhenItIsNotShown) {
  // 90 days on 60 columns skip day 2; its 100 views still set the scale, so the shown
  // days of 50 views fill only the lower of two rows.
  std::vector<std::uint64_t> counts(90, 50);
  counts[2] = 100;
  const tui::Buffer buffer = draw_chart(app_with_days(counts), 60, 3);
  const std::vector<std::string> content = area_lines(buffer, {2, 1, 60, 2});
  EXPECT_EQ(content[0], std::string(60, ' '));
  std::string full;
  for (int i = 0; i < 60; ++i) full += "█";
  EXPECT_EQ(content[1], full);
}

TEST(ViewsChart, ShowsNoDataWithoutDays) {
  for (const bool has_stats : {false, true}) {
    state::App app = app_with_days({});
    if (!has_stats) app.stats.reset();
    const tui::Buffer buffer = draw_chart(app, 20, 3);
    expect_lines(buffer, {
                             "┌ Views over time ─────┐",
                             "│  No data available   │",
                             "│                      │",
                             "│                      │",
                             "└──────────────────────┘",
                         });
    expect_style_at(buffer, {4, 1}, {.fg = MUTED, .bg = BG});
  }
}

TEST(ViewsChart, DrawsOnlyTheFrameWithoutRoomForARow) {
  const tui::Buffer buffer = draw_chart(app_with_days({5, 5}), 8, 1);
  expect_lines(buffer, {
                           "┌ Views ove┐",
                           "│          │",
                           "└──────────┘",
                       });
}

TEST(ViewsChart, ScalesTheLargestCountThereIs) {
  const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
  const state::App app = app_with_days({most, most / 2, 0});
  const tui::Buffer buffer = draw_chart(app, 3, 3);
  expect_lines(buffer, {
                           "┌ View┐",
                           "│ █   │",
                           "│ ██  │",
                           "│     │",
                           "└─────┘",
                       });
}

}  // namespace
}  // namespace inkra::ui
