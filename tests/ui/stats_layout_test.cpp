/*
 * Tests draw_stats, the statistics tab. It covers the centred messages shown while statistics are
 * missing or show no visitors, the header row with its period chips, the three summary cards at 80
 * and 120 columns, and how the layout shrinks in short areas. Each test builds a state::App with
 * app_with_stats and draws into a buffer of exactly the area's size. The last test instead draws
 * at an offset inside a larger buffer, so any cell written outside the area can be found.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/buffer_assertions.h"
#include "ui/palette.h"
#include "ui/stats.h"

namespace inkra::ui {
namespace {

using test::expect_lines;
using test::expect_style_at;
using test::row_text;

// The period goes to stats_period, which the header reads for its "last N days" text and its
// highlighted chip.
state::App app_with_stats(api::BlogStatistics stats, std::uint32_t period = 30) {
  state::App app;
  app.stats = std::move(stats);
  app.stats_period = period;
  return app;
}

api::BlogStatistics some_visits() {
  api::BlogStatistics stats;
  stats.total_views = 12'345;
  stats.unique_visitors = 1'500;
  stats.active_visitors = 3;
  // The title is longer than a card's inner width at 80 columns, so the TOP POST card must cut it
  // with an ellipsis; the slug is left empty.
  stats.top_posts = {{.title = "A very long post title for testing", .slug = "", .views = 1'000}};
  return stats;
}

tui::Buffer draw(const state::App& app, std::uint16_t width, std::uint16_t height) {
  tui::Buffer buffer(tui::Rect{0, 0, width, height});
  tui::Frame frame(buffer);
  draw_stats(frame, buffer.area(), app);
  return buffer;
}

bool contains(const std::string& row, std::string_view text) {
  return row.find(text) != std::string::npos;
}

TEST(StatsTab, CentresTheWaitingAndNoVisitorsMessages) {
  // A default App has no statistics at all, which the tab shows as a loading message. Its three
  // lines leave 5 spare rows in 8, 3 of them above.
  const state::App waiting;
  expect_lines(draw(waiting, 25, 8), {
                                         "                         ",
                                         "                         ",
                                         "                         ",
                                         "            ◆            ",
                                         "                         ",
                                         "  Loading statistics...  ",
                                         "                         ",
                                         "                         ",
                                     });
  // Statistics with every field empty show the no-visitors message instead; its four lines leave 2
  // rows above.
  const tui::Buffer empty = draw(app_with_stats({}), 45, 8);
  expect_lines(empty, {
                          "                                             ",
                          "                                             ",
                          "                      ○                      ",
                          "                                             ",
                          "               No visitors yet               ",
                          "  Share your blog to start seeing analytics  ",
                          "                                             ",
                          "                                             ",
                      });
  // Only the foreground is checked: MUTED for the icon, FG for the title and MUTED for the sub
  // line.
  expect_style_at(empty, {22, 2}, {.fg = MUTED});
  expect_style_at(empty, {15, 4}, {.fg = FG});
  expect_style_at(empty, {2, 5}, {.fg = MUTED});
}

TEST(StatsTab, DrawsTheFullLayoutOnceAnyPostWasRead) {
  api::BlogStatistics stats;
  // A single top post with zero views is enough for the full layout, so the empty message doesn't
  // depend on view counts alone.
  stats.top_posts = {{.title = "Only", .slug = "", .views = 0}};
  const tui::Buffer buffer = draw(app_with_stats(stats), 80, 33);
  // At 80 x 33 the header is on row 0, the chart panel starts on row 9, the top posts on row 16,
  // and the referrers and devices panels share row 25.
  EXPECT_TRUE(row_text(buffer, 0).starts_with("Statistics"));
  EXPECT_TRUE(contains(row_text(buffer, 9), "Views over time"));
  EXPECT_TRUE(contains(row_text(buffer, 16), "Top Posts"));
  EXPECT_TRUE(contains(row_text(buffer, 25), "Referrers"));
  EXPECT_TRUE(contains(row_text(buffer, 25), "Devices"));
}

TEST(StatsTab, HighlightsTheChipOfThePeriod) {
  struct Case {
    std::uint32_t period;
    std::string row;
    std::optional<std::size_t> highlighted_chip;
  };
  // The only chips are 1d, 7d, 30d and 90d, so a 14-day period highlights none of them, though the
  // header still says "last 14 days".
  const std::vector<Case> cases = {
      {7, "Statistics  last 7 days   1d   7d   30d   90d  ", 1},
      {90, "Statistics  last 90 days   1d   7d   30d   90d  ", 3},
      {14, "Statistics  last 14 days   1d   7d   30d   90d  ", std::nullopt},
  };
  const std::string chips[] = {" 1d ", " 7d ", " 30d ", " 90d "};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    const tui::Buffer buffer = draw(app_with_stats(some_visits(), c.period), 60, 33);
    // The row is compared whole, padded with blanks to the 60 columns.
    EXPECT_EQ(row_text(buffer, 0), c.row + std::string(60 - c.row.size(), ' '));
    expect_style_at(buffer, {0, 0}, {.fg = FG, .modifiers = tui::Modifier::Bold});
    // "Statistics" and two blanks fill columns 0 to 11, so column 12 starts the MUTED period text.
    expect_style_at(buffer, {12, 0}, {.fg = MUTED});
    for (std::size_t i = 0; i < std::size(chips); ++i) {
      const tui::Style chip_style = c.highlighted_chip == i ? tui::Style{.fg = BG, .bg = ACCENT}
                                                            : tui::Style{.fg = MUTED, .bg = BORDER};
      // Each chip's columns come from searching the expected row. This works because no chip text,
      // with its blanks, appears earlier in that row.
      const auto start = static_cast<std::uint16_t>(c.row.find(chips[i]));
      const auto end = static_cast<std::uint16_t>(start + chips[i].size());
      test::expect_style_in(buffer, {start, 0, static_cast<std::uint16_t>(end - start), 1},
                            chip_style);
      // The cell right after each chip keeps the default style, so a chip's colours don't spill
      // into the gap.
      expect_style_at(buffer, {end, 0}, {});
    }
  }
}

TEST(StatsTab, LaysOutTheCardsAt80Columns) {
  const tui::Buffer buffer = draw(app_with_stats(some_visits()), 80, 33);
  // At 80 columns the three cards are 26 columns each with a one-column gap between them (26 + 1 +
  // 26 + 1 + 26). Counts are abbreviated: 12,345 as "12.3k" and 1,000 as "1.0k". The title is cut
  // to 22 cells with the ellipsis.
  expect_lines(
      buffer, {0, 2, 80, 6},
      {
          std::string(80, ' '),
          "┌────────────────────────┐ ┌────────────────────────┐ ┌────────────────────────┐",
          "│ TOTAL VIEWS            │ │ UNIQUE VISITORS        │ │ TOP POST               │",
          "│ 12.3k                  │ │ 1.5k                   │ │ A very long post titl… │",
          "│                        │ │ ● 3 online now         │ │ 1.0k views             │",
          "└────────────────────────┘ └────────────────────────┘ └────────────────────────┘",
      });
  // Border BORDER, label MUTED, value bold FG, the online line GREEN, and the top post's views
  // MUTED. Column 26, between the first two cards, carries no style.
  expect_style_at(buffer, {0, 3}, {.fg = BORDER, .bg = BG});
  expect_style_at(buffer, {2, 4}, {.fg = MUTED, .bg = BG});
  expect_style_at(buffer, {2, 5}, {.fg = FG, .bg = BG, .modifiers = tui::Modifier::Bold});
  expect_style_at(buffer, {29, 6}, {.fg = GREEN, .bg = BG});
  expect_style_at(buffer, {56, 6}, {.fg = MUTED, .bg = BG});
  expect_style_at(buffer, {26, 4}, {});
}

// 33%, 1, 33%, 1, 34% of 120 columns: cards of 39, 39 and 40 columns.
TEST(StatsTab, LaysOutTheCardsAt120Columns) {
  const tui::Buffer buffer = draw(app_with_stats(some_visits()), 120, 33);
  const std::string top = row_text(buffer, 3);
  struct Edge {
    std::uint16_t column;
    std::string symbol;
  };
  // Each card is edged by its corners, with one blank column between cards at 39 and 79.
  for (const Edge& edge : std::vector<Edge>{{0, "┌"},
                                            {38, "┐"},
                                            {39, " "},
                                            {40, "┌"},
                                            {78, "┐"},
                                            {79, " "},
                                            {80, "┌"},
                                            {119, "┐"}}) {
    EXPECT_EQ(buffer.cell({edge.column, 3})->symbol, edge.symbol) << edge.column;
  }
  // The TOP POST title is cut to the third card's width less 4.
  EXPECT_TRUE(contains(row_text(buffer, 5), "│ A very long post title for testing   │"));
}

TEST(StatsTab, TopPostCardAndOnlineLineFollowTheCounts) {
  struct Case {
    std::uint64_t total_views;
    std::uint64_t active_visitors;
    std::vector<api::PostViews> top_posts;
    std::string unique_card_row;
    std::string top_card_value;
    std::string top_card_sub;
  };
  // The online line appears only when active_visitors is above zero, and abbreviates 1,500 as
  // "1.5k". Without top posts the card shows "—" and "0 views". With several posts it shows the
  // first entry, not the most viewed: "Hello" with 999 appears ahead of "World" with a million.
  const std::vector<Case> cases = {
      {5,
       0,
       {},
       "│                        │",
       "│ —                      │",
       "│ 0 views                │"},
      {5,
       1'500,
       {},
       "│ ● 1.5k online now      │",
       "│ —                      │",
       "│ 0 views                │"},
      {0,
       0,
       {{.title = "Hello", .slug = "", .views = 999},
        {.title = "World", .slug = "", .views = 1'000'000}},
       "│                        │",
       "│ Hello                  │",
       "│ 999 views              │"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top_card_value);
    api::BlogStatistics stats;
    stats.total_views = c.total_views;
    stats.active_visitors = c.active_visitors;
    stats.top_posts = c.top_posts;
    const tui::Buffer buffer = draw(app_with_stats(stats), 80, 33);
    // The second card's online row is columns 27 to 52 of row 6; the third card's title and views
    // are rows 5 and 6 from column 54.
    const std::vector<std::string> unique = test::area_lines(buffer, {27, 6, 26, 1});
    const std::vector<std::string> top = test::area_lines(buffer, {54, 5, 26, 2});
    EXPECT_EQ(unique[0], c.unique_card_row);
    EXPECT_EQ(top[0], c.top_card_value);
    EXPECT_EQ(top[1], c.top_card_sub);
  }
}

// A short area shrinks the lower parts first; nothing is drawn outside it, and parts
// that remain keep their order.
TEST(StatsTab, ShortAreasShrinkWithoutOverlapOrOverflow) {
  api::BlogStatistics stats = some_visits();
  // The largest uint64 day count and a 250 percent device share push the chart and the panels to
  // their extremes.
  stats.views_by_day = {{.date = "2025-03-01", .count = 4},
                        {.date = "2025-03-02", .count = std::numeric_limits<std::uint64_t>::max()}};
  stats.by_referrer = {{.host = "example.org", .count = 2}};
  stats.by_device = {{.label = "Desktop", .pct = 250}};
  const state::App app = app_with_stats(stats);

  // At 20 rows the chart still has rows 9 to 14, and Top Posts starts on row 16 with its first
  // entry on row 17.
  const tui::Buffer twenty = draw(app, 80, 20);
  EXPECT_TRUE(row_text(twenty, 9).starts_with("┌ Views over time"));
  EXPECT_TRUE(row_text(twenty, 14).starts_with("└"));
  EXPECT_TRUE(row_text(twenty, 16).starts_with(" Top Posts"));
  EXPECT_TRUE(contains(row_text(twenty, 17), "A very long post title"));

  // Widths from 0 to 80 and heights from 0 to 34 are each drawn at (3, 2) in a 90 x 40 buffer, so
  // every area fits inside the buffer. Every cell outside the area must stay a default Cell, and
  // ASSERT stops at the first stray cell.
  for (const std::uint16_t width : std::initializer_list<std::uint16_t>{0, 1, 5, 17, 80}) {
    for (std::uint16_t height = 0; height <= 34; ++height) {
      tui::Buffer buffer(tui::Rect{0, 0, 90, 40});
      tui::Frame frame(buffer);
      const tui::Rect area{3, 2, width, height};
      draw_stats(frame, area, app);
      for (std::uint16_t y = 0; y < 40; ++y) {
        for (std::uint16_t x = 0; x < 90; ++x) {
          if (!area.contains({x, y})) {
            ASSERT_EQ(*buffer.cell({x, y}), tui::Cell{})
                << width << "x" << height << " at " << x << "," << y;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace inkra::ui
