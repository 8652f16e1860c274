#include "ui/stats_panels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tui/block.h"
#include "tui/paragraph.h"
#include "ui/format.h"
#include "ui/palette.h"
#include "ui/service_text.h"
#include "ui/symbols.h"
#include "ui/text_line.h"

namespace inkra::ui {
namespace {

// Device bars take these in turn.
constexpr std::array<tui::Color, 5> DEVICE_COLORS = {ACCENT, CYAN, PURPLE, GREEN, ORANGE};

// Top posts: the views column, right of its blank, and the room kept beside the bar.
constexpr std::size_t VIEWS_COLUMN = 8;
constexpr std::size_t TOP_POST_SPARE = 12;
// Referrers: the count column and the host's share of the rest.
constexpr std::size_t REFERRER_COUNT_COLUMN = 7;
constexpr std::size_t REFERRER_SPARE = 8;
// Devices: the label, its column, the percent column and the room kept beside the bar.
constexpr std::size_t DEVICE_LABEL_CHARS = 12;
constexpr std::size_t DEVICE_LABEL_COLUMN = 13;
constexpr std::size_t PERCENT_COLUMN = 5;
constexpr std::size_t DEVICE_SPARE = 20;

// A list panel: its title, where its rows stand inside it and what it says when empty.
struct ListPanel {
  std::string_view title;
  tui::Padding content_inset;
  std::string_view empty_text;
};

constexpr ListPanel TOP_POSTS{" Top Posts ", {.top = 1}, "  No post data available"};
constexpr ListPanel REFERRERS{" Referrers ", {.right = 1, .top = 1}, "  No referrer data"};
constexpr ListPanel DEVICES{" Devices ", {.left = 1, .top = 1}, "  No device data"};

// Draws the panel's frame and one row per entry that fits, each from
// `make_row(entry, index, content width)`, or the panel's empty text when `entries` is
// null or empty.
template <class Entry, class MakeRow>
void draw_list_panel(tui::Frame& frame, tui::Rect area, const ListPanel& panel,
                     const std::vector<Entry>* entries, const MakeRow& make_row) {
  frame.render_widget(tui::Block{.borders = tui::Borders::Top,
                                 .title = tui::Line(tui::Span(std::string(panel.title))),
                                 .title_style = {.fg = MUTED},
                                 .border_style = {.fg = BORDER},
                                 .style = {.bg = BG_PANEL}},
                      area);
  const tui::Rect content = area.inner(panel.content_inset);
  std::vector<tui::Line> rows;
  if (entries == nullptr || entries->empty()) {
    rows.emplace_back(tui::Span(std::string(panel.empty_text), {.fg = MUTED}));
  } else {
    const std::size_t shown = std::min<std::size_t>(entries->size(), content.height);
    rows.reserve(shown);
    for (std::size_t i = 0; i < shown; ++i)
      rows.push_back(make_row((*entries)[i], i, content.width));
  }
  frame.render_widget(tui::Paragraph{.lines = std::move(rows)}, content);
}

// A service text for one cell of a row: a line feed or other control character would
// break the row, so each shows as U+FFFD and counts as one character.
std::string cell_text(std::string_view text, std::size_t max_chars, std::size_t width) {
  return fit_to_width(truncate_with_ellipsis(service_text(text, max_chars), max_chars), width);
}

// `text` right-aligned in `width` columns, or its first `width` characters when longer.
// The number columns hold ASCII only, so bytes are characters here.
std::string right_aligned(std::string text, std::size_t width) {
  if (text.size() >= width) {
    text.resize(width);
    return text;
  }
  return std::string(width - text.size(), ' ') + text;
}

// `cells` whole blocks in `color`. A row is cut at its panel's edge, so cells past the
// row's `width` are never seen and are not built: a huge share stays cheap.
tui::Span bar(double cells, std::size_t width, tui::Color color) {
  const auto count = static_cast<std::size_t>(std::min(cells, static_cast<double>(width)));
  std::string blocks;
  blocks.reserve(count * CURSOR_BLOCK.size());
  for (std::size_t i = 0; i < count; ++i) blocks += CURSOR_BLOCK;
  return tui::Span(std::move(blocks), {.fg = color});
}

}  // namespace

void draw_top_posts_panel(tui::Frame& frame, const state::App& app, tui::Rect area) {
  const std::vector<api::PostViews>* posts = app.stats ? &app.stats->top_posts : nullptr;
  std::uint64_t most_views = 0;
  if (posts != nullptr) {
    for (const api::PostViews& post : *posts) most_views = std::max(most_views, post.views);
  }
  const double top = static_cast<double>(std::max<std::uint64_t>(most_views, 1));
  draw_list_panel(
      frame, area, TOP_POSTS, posts,
      [top](const api::PostViews& post, std::size_t, std::size_t width) {
        const std::size_t title_chars = width * 2 / 5;
        const auto bar_room =
            static_cast<double>(saturating_sub(width, title_chars + TOP_POST_SPARE));
        const double cells = std::floor(static_cast<double>(post.views) / top * bar_room);
        return tui::Line(
            {tui::Span(cell_text(post.title, title_chars, title_chars + 2), {.fg = FG_DIM}),
             bar(cells, width, CYAN),
             tui::Span(" " + right_aligned(format_compact_count(post.views), VIEWS_COLUMN),
                       {.fg = MUTED})});
      });
}

void draw_referrers_panel(tui::Frame& frame, const state::App& app, tui::Rect area) {
  draw_list_panel(
      frame, area, REFERRERS, app.stats ? &app.stats->by_referrer : nullptr,
      [](const api::ReferrerItem& referrer, std::size_t, std::size_t width) {
        return tui::Line(
            {tui::Span(cell_text(referrer.host, saturating_sub(width, REFERRER_SPARE + 1),
                                 saturating_sub(width, REFERRER_SPARE)),
                       {.fg = FG_DIM}),
             tui::Span(right_aligned(format_compact_count(referrer.count), REFERRER_COUNT_COLUMN),
                       {.fg = MUTED})});
      });
}

void draw_devices_panel(tui::Frame& frame, const state::App& app, tui::Rect area) {
  draw_list_panel(
      frame, area, DEVICES, app.stats ? &app.stats->by_device : nullptr,
      [](const api::BreakdownItem& device, std::size_t index, std::size_t width) {
        const auto bar_room = static_cast<double>(saturating_sub(width, DEVICE_SPARE));
        const double cells = std::round(static_cast<double>(device.pct) / 100.0 * bar_room);
        return tui::Line(
            {tui::Span(cell_text(device.label, DEVICE_LABEL_CHARS, DEVICE_LABEL_COLUMN),
                       {.fg = FG_DIM}),
             bar(cells, width, DEVICE_COLORS[index % DEVICE_COLORS.size()]),
             tui::Span(" " + right_aligned(std::to_string(device.pct) + "%", PERCENT_COLUMN),
                       {.fg = MUTED})});
      });
}

}  // namespace inkra::ui
