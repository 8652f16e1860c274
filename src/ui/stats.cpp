/*
 * Draws the Stats tab body from `app.stats`. `draw_stats` shows a loading message while no
 * statistics are held and a no-visitors message when the three headline figures are all empty.
 * Otherwise it splits the area into nine rows, leaving every other row as a one-row gap, and fills
 * them with the period line, the number cards, the chart and the list panels. `draw_cards` draws
 * the three cards first and then draws the online-now line over the middle card, so that line sits
 * on the card's freshly painted background.
 */
#include "ui/stats.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tui/layout.h"
#include "ui/centered_message.h"
#include "ui/format.h"
#include "ui/palette.h"
#include "ui/service_text.h"
#include "ui/stats_card.h"
#include "ui/stats_chart.h"
#include "ui/stats_panels.h"
#include "ui/symbols.h"
#include "ui/text_line.h"

namespace inkra::ui {
namespace {

// A card's last inner row holds the online-now line only when the card has one.
constexpr std::uint16_t ONLINE_LINE_MIN_CARD_ROWS = 4;

// Only these three figures are checked, so referrer and device lists are not consulted; a blog
// with views but no posts still gets the full layout.
bool has_no_visitors(const api::BlogStatistics& stats) {
  return stats.total_views == 0 && stats.unique_visitors == 0 && stats.top_posts.empty();
}

void draw_period_line(tui::Frame& frame, tui::Rect area, std::uint32_t period) {
  std::vector<tui::Span> spans{
      tui::Span("Statistics", {.fg = FG, .modifiers = tui::Modifier::Bold}),
      tui::Span("  last " + std::to_string(period) + " days  ", {.fg = MUTED})};
  // Each period in `STATS_PERIODS` becomes a chip, and the chip equal to `period` is highlighted;
  // a period outside the list leaves no chip highlighted.
  for (const std::uint32_t days : state::STATS_PERIODS) {
    const bool selected = days == period;
    spans.emplace_back(
        " " + std::to_string(days) + "d ",
        selected ? tui::Style{.fg = BG, .bg = ACCENT} : tui::Style{.fg = MUTED, .bg = BORDER});
    spans.emplace_back(" ");
  }
  draw_line(frame, area, tui::Line(std::move(spans)));
}

// "● 3 online now" on the card's last inner row, under its value.
void draw_online_now(tui::Frame& frame, tui::Rect card, std::uint64_t visitors) {
  // The insets below keep exactly the row just above the bottom border, and 2 columns on each side
  // for the border and the padding. A 5-row card, as `draw_stats` gives, puts the line on its
  // fourth row, under the label and the value.
  if (card.height < ONLINE_LINE_MIN_CARD_ROWS) return;
  const tui::Rect row = card.inner(
      {.left = 2, .right = 2, .top = static_cast<std::uint16_t>(card.height - 2), .bottom = 1});
  draw_line(frame, row,
            tui::Span("\u25CF " + format_compact_count(visitors) + " online now", {.fg = GREEN}));
}

// The `Percentage` entries are the cards, and `cards[1]` and `cards[3]` are one-column gaps
// between them.
void draw_cards(tui::Frame& frame, tui::Rect area, const api::BlogStatistics& stats) {
  const std::vector<tui::Rect> cards =
      tui::Layout::horizontal({tui::Percentage(33), tui::Length(1), tui::Percentage(33),
                               tui::Length(1), tui::Percentage(34)})
          .split(area);
  draw_stat_card(frame, "TOTAL VIEWS", format_compact_count(stats.total_views), std::nullopt,
                 cards[0]);
  draw_stat_card(frame, "UNIQUE VISITORS", format_compact_count(stats.unique_visitors),
                 std::nullopt, cards[2]);
  const api::PostViews* top_post = stats.top_posts.empty() ? nullptr : &stats.top_posts.front();
  // 4 columns are taken by the two borders and the card's one-column padding on each side, so a
  // 30-wide card leaves 26 title characters.
  const std::size_t title_chars = saturating_sub(cards[4].width, 4);
  // `service_text` first limits a huge title and shows control characters as U+FFFD, then
  // `truncate_with_ellipsis` marks the cut. With views but no posts, the card shows `NO_VALUE` and
  // "0 views".
  const std::string title =
      top_post != nullptr
          ? truncate_with_ellipsis(service_text(top_post->title, title_chars), title_chars)
          : std::string(NO_VALUE);
  const std::string views =
      format_compact_count(top_post != nullptr ? top_post->views : 0) + " views";
  draw_stat_card(frame, "TOP POST", title, views, cards[4]);
  // Drawn after the middle card so the line is not painted over; with zero active visitors that
  // row stays blank.
  if (stats.active_visitors > 0) draw_online_now(frame, cards[2], stats.active_visitors);
}

}  // namespace

void draw_stats(tui::Frame& frame, tui::Rect area, const state::App& app) {
  // Absent statistics mean none have been received yet.
  if (!app.stats) {
    draw_centered_message(frame, area, LOADING_ICON, "Loading statistics...", std::nullopt);
    return;
  }
  const api::BlogStatistics& stats = *app.stats;
  if (has_no_visitors(stats)) {
    draw_centered_message(frame, area, EMPTY_ICON, "No visitors yet",
                          "Share your blog to start seeing analytics");
    return;
  }
  // The chart row (`Min(6)`) is the only one that grows; parts 1, 3, 5 and 7 are blank gaps
  // between sections.
  const std::vector<tui::Rect> parts =
      tui::Layout::vertical({tui::Length(2), tui::Length(1), tui::Length(5), tui::Length(1),
                             tui::Min(6), tui::Length(1), tui::Length(8), tui::Length(1),
                             tui::Length(8)})
          .split(area);
  draw_period_line(frame, parts[0], app.stats_period);
  draw_cards(frame, parts[2], stats);
  draw_views_chart(frame, app, parts[4]);
  draw_top_posts_panel(frame, app, parts[6]);
  // The last 8-row section splits in half with a one-column gap, referrers left and devices right.
  const std::vector<tui::Rect> halves =
      tui::Layout::horizontal({tui::Percentage(50), tui::Length(1), tui::Percentage(50)})
          .split(parts[8]);
  draw_referrers_panel(frame, app, halves[0]);
  draw_devices_panel(frame, app, halves[2]);
}

}  // namespace inkra::ui
