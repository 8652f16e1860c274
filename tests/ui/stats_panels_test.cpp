/*
 * Tests the three lower statistics panels, top posts, referrers and devices, drawing each through
 * a common function-pointer signature into a buffer exactly the panel's size. The builders put one
 * list into otherwise empty statistics. The cases cover the empty-state line, bar scaling to the
 * available room, cutting of long titles, hosts and counts, the colour rotation, and shares above
 * 100 percent. MOST, the largest uint64, pushes counts past their columns.
 */
#include "ui/stats_panels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "support/buffer_assertions.h"
#include "ui/palette.h"

namespace inkra::ui {
namespace {

using test::expect_fg_at;
using test::expect_lines;
using test::expect_style_at;
using test::row_text;

constexpr std::uint64_t MOST = std::numeric_limits<std::uint64_t>::max();

// "█" and "─" are multi-byte UTF-8, so a count of them can't be made with std::string(count, c);
// each one is appended in turn.
std::string repeat(std::string_view symbol, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += symbol;
  return out;
}

std::string blocks(std::size_t count) {
  return repeat("█", count);
}
std::string rule(std::size_t count) {
  return repeat("─", count);
}

std::size_t count_blocks(const std::string& row) {
  std::size_t count = 0;
  // Restarting the search one byte after a match can't find a false match inside it, because a
  // UTF-8 lead byte never appears as a continuation byte.
  for (std::size_t at = row.find("█"); at != std::string::npos; at = row.find("█", at + 1)) {
    ++count;
  }
  return count;
}

using PanelDrawer = void (*)(tui::Frame&, const state::App&, tui::Rect);

tui::Buffer draw_panel(PanelDrawer drawer, const state::App& app, std::uint16_t width,
                       std::uint16_t height) {
  tui::Buffer buffer(tui::Rect{0, 0, width, height});
  tui::Frame frame(buffer);
  drawer(frame, app, buffer.area());
  return buffer;
}

// The slug is left at its default; only the title and views matter to the panel.
api::PostViews post(std::string title, std::uint64_t views) {
  api::PostViews entry;
  entry.title = std::move(title);
  entry.views = views;
  return entry;
}

state::App app_with_posts(std::vector<api::PostViews> posts) {
  state::App app;
  app.stats.emplace();
  app.stats->top_posts = std::move(posts);
  return app;
}

state::App app_with_devices(std::vector<api::BreakdownItem> devices) {
  state::App app;
  app.stats.emplace();
  app.stats->by_device = std::move(devices);
  return app;
}

state::App app_with_referrers(std::vector<api::ReferrerItem> referrers) {
  state::App app;
  app.stats.emplace();
  app.stats->by_referrer = std::move(referrers);
  return app;
}

TEST(StatsPanels, ShowTheirTitleAndAnEmptyLineWithoutEntries) {
  struct Case {
    PanelDrawer drawer;
    std::string title_row;
    std::string empty_row;
  };
  // Each title is followed by a rule reaching the 31st column: 11 + 20 for " Top Posts " and 9 +
  // 22 for " Devices ". The empty-state line follows, then one blank row.
  const std::vector<Case> cases = {
      {draw_top_posts_panel, " Top Posts " + rule(20),
       "  No post data available" + std::string(7, ' ')},
      {draw_referrers_panel, " Referrers " + rule(20), "  No referrer data" + std::string(13, ' ')},
      {draw_devices_panel, " Devices " + rule(22), "   No device data" + std::string(14, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title_row);
    // A missing statistics record and an empty list must draw the same panel.
    for (const bool has_stats : {false, true}) {
      state::App app;
      if (has_stats) app.stats.emplace();
      const tui::Buffer buffer = draw_panel(c.drawer, app, 31, 3);
      expect_lines(buffer, {c.title_row, c.empty_row, std::string(31, ' ')});
      // The rule's end is BORDER, the title MUTED and the empty-state text MUTED, all on BG_PANEL.
      expect_style_at(buffer, {30, 0}, {.fg = BORDER, .bg = BG_PANEL});
      expect_style_at(buffer, {2, 0}, {.fg = MUTED, .bg = BG_PANEL});
      expect_fg_at(buffer, {5, 1}, MUTED);
    }
  }
}

// W = 100: a title column of 40 characters and 2 blanks, 48 cells of bar room.
TEST(TopPostsPanel, ScalesBarsToTheMostViewedPost) {
  // Bars scale to the most viewed post: 1,000 fills all 48 cells and 500 gets 24. The count,
  // right-aligned in 9 columns, follows the bar directly, so for "Unread" with no bar its "0"
  // lands at column 50.
  const state::App app = app_with_posts({
      post("A title much longer than the forty characters it may take", 1'000),
      post("Half as read", 500),
      post("Unread", 0),
  });
  const tui::Buffer buffer = draw_panel(draw_top_posts_panel, app, 100, 4);
  expect_lines(buffer, {
                           " Top Posts " + rule(89),
                           "A title much longer than the forty char…  " + blocks(48) + "     1.0k ",
                           "Half as read                              " + blocks(24) + "      500" +
                               std::string(25, ' '),
                           "Unread" + std::string(44, ' ') + "0" + std::string(49, ' '),
                       });
  // Title FG_DIM, bar CYAN from column 42, and the count MUTED at column 90.
  expect_style_at(buffer, {0, 1}, {.fg = FG_DIM, .bg = BG_PANEL});
  expect_style_at(buffer, {42, 1}, {.fg = CYAN, .bg = BG_PANEL});
  expect_style_at(buffer, {90, 1}, {.fg = MUTED, .bg = BG_PANEL});
}

TEST(TopPostsPanel, ShowsOnlyTheEntriesThatFit) {
  const state::App app = app_with_posts({post("First", 3), post("Second", 2), post("Third", 1)});
  // Three rows hold the title row and two entries, so "Third" is left out.
  const tui::Buffer buffer = draw_panel(draw_top_posts_panel, app, 40, 3);
  EXPECT_NE(row_text(buffer, 1).find("First"), std::string::npos);
  EXPECT_NE(row_text(buffer, 2).find("Second"), std::string::npos);
}

// Counts too long for their column show its width's first characters; a title holding a
// line feed stays on its own row.
TEST(TopPostsAndReferrers, CutLongCountsAndKeepServiceTextsOnTheirRow) {
  const tui::Buffer posts = draw_panel(
      draw_top_posts_panel, app_with_posts({post("Two\nlines", MOST), post("Next", 0)}), 30, 3);
  // At 30 columns the title column with its blanks takes 14 cells and the bar 6. MOST shows only
  // its leading digits, and the line feed shows as U+FFFD on the same row.
  EXPECT_EQ(row_text(posts, 1), "Two\uFFFDlines     " + blocks(6) + " 18446744 ");
  EXPECT_EQ(row_text(posts, 2), "Next" + std::string(18, ' ') + "0" + std::string(7, ' '));

  const tui::Buffer referrers =
      draw_panel(draw_referrers_panel,
                 app_with_referrers({{.host = "news.example.org", .count = MOST}}), 30, 2);
  // The referrer count column shows only the first 7 digits of MOST.
  EXPECT_EQ(row_text(referrers, 1), "news.example.org     1844674  ");
}

// W = 30 (the panel less its last column): hosts longer than 21 characters are cut to 21
// with the ellipsis, then a blank, then the count in 7 columns.
TEST(ReferrersPanel, CutsHostsBeforeTheCountColumn) {
  const state::App app = app_with_referrers({
      {.host = "a-very-long-referrer-host.example.com", .count = 1'500},
      {.host = "exactly-twenty-one-ch", .count = 7},
  });
  const tui::Buffer buffer = draw_panel(draw_referrers_panel, app, 31, 3);
  // The 21-character host fits exactly and gets no ellipsis; the longer one keeps 20 characters
  // and the ellipsis.
  EXPECT_EQ(row_text(buffer, 1), "a-very-long-referrer… " + std::string("   1.5k") + "  ");
  EXPECT_EQ(row_text(buffer, 2), "exactly-twenty-one-ch " + std::string("      7") + "  ");
  // Host FG_DIM and count MUTED.
  expect_fg_at(buffer, {0, 1}, FG_DIM);
  expect_fg_at(buffer, {26, 1}, MUTED);
}

TEST(DevicesPanel, RoundsBarsToTheShareOfTheBarRoom) {
  struct Case {
    std::uint16_t content_width;
    std::uint64_t pct;
    std::size_t cells;
  };
  // The bar room M is the content width less 20 and never below zero, and a bar has pct × M / 100
  // cells rounded half up. For example, 12 × 20 / 100 = 2.4 gives 2.
  const std::vector<Case> cases = {
      {40, 12, 2},    // 2.4 of M = 20
      {30, 25, 3},    // 2.5 of M = 10 rounds up
      {40, 0, 0},     //
      {40, 100, 20},  //
      {20, 100, 0},   // no bar room at all
      {15, 100, 0},   //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "W " << c.content_width << ", pct " << c.pct);
    const tui::Buffer buffer =
        draw_panel(draw_devices_panel, app_with_devices({{.label = "Desktop", .pct = c.pct}}),
                   static_cast<std::uint16_t>(c.content_width + 1), 2);
    EXPECT_EQ(count_blocks(row_text(buffer, 1)), c.cells);
  }
  const tui::Buffer buffer =
      draw_panel(draw_devices_panel, app_with_devices({{.label = "Desktop", .pct = 12}}), 41, 2);
  // A blank and the label fill 14 columns, the bar starts at column 14, and the percent follows
  // it.
  EXPECT_EQ(row_text(buffer, 1), " Desktop      " + blocks(2) + "   12%" + std::string(19, ' '));
  expect_fg_at(buffer, {1, 1}, FG_DIM);
  expect_fg_at(buffer, {14, 1}, ACCENT);
  expect_fg_at(buffer, {17, 1}, MUTED);
}

TEST(DevicesPanel, TakesTheColoursInTurnAndCutsLongLabels) {
  std::vector<api::BreakdownItem> devices(6, {.label = "Phone", .pct = 50});
  devices[0].label = "A label of twenty ch";
  const tui::Buffer buffer = draw_panel(draw_devices_panel, app_with_devices(devices), 41, 7);
  EXPECT_TRUE(row_text(buffer, 1).starts_with(" A label of … ")) << row_text(buffer, 1);
  // Five colours are used in turn, so the sixth entry comes back to ACCENT.
  const tui::Color expected[] = {ACCENT, CYAN, PURPLE, GREEN, ORANGE, ACCENT};
  for (std::uint16_t i = 0; i < 6; ++i) {
    expect_fg_at(buffer, {14, static_cast<std::uint16_t>(i + 1)}, expected[i]);
  }
}

// A share above 100 gives a bar past M, cut at the panel's edge with the rest of its row.
TEST(DevicesPanel, CutsBarsAboveAHundredPercentAtTheEdge) {
  // At 41 columns there is room for 27 cells after the label column. Both 250 percent and MOST
  // fill exactly that, so a share too large to scale still gives a full bar rather than a short
  // one.
  for (const std::uint64_t pct : {std::uint64_t{250}, MOST}) {
    SCOPED_TRACE(pct);
    const tui::Buffer buffer =
        draw_panel(draw_devices_panel, app_with_devices({{.label = "Bots", .pct = pct}}), 41, 2);
    EXPECT_EQ(row_text(buffer, 1), " Bots         " + blocks(27));
  }
}

}  // namespace
}  // namespace inkra::ui
