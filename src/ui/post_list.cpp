/*
 * Draws the Posts tab as a title line with a filter hint, column headers, one row per post and a
 * page line. Headers and rows share the same column sums, FIXED_COLUMNS and shows_views, so the
 * title column is the area width minus the fixed columns in both. The views column appears only
 * from 80 columns. Rows start at the first post and stop at the last row the area has.
 */
#include "ui/post_list.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "tui/layout.h"
#include "tui/paragraph.h"
#include "ui/centered_message.h"
#include "ui/format.h"
#include "ui/palette.h"
#include "ui/service_text.h"
#include "ui/symbols.h"
#include "ui/text_line.h"

namespace inkra::ui {
namespace {

constexpr std::string_view FILTER_HINT = "/ filter";
// Widths, in characters, of the columns right of the title.
constexpr std::size_t STATUS_COLUMN = 12;
// One less than the status column, because the status icon takes its first cell.
constexpr std::size_t STATUS_WORD = 11;
constexpr std::size_t DATE_COLUMN = 8;
constexpr std::size_t VIEWS_COLUMN = 8;
// Columns of a row besides the title: the mark, the status, the date, the views column
// (counted even where it is left out) and one to spare.
constexpr std::size_t FIXED_COLUMNS = 31;
// Narrower rows leave out the views column.
constexpr std::size_t VIEWS_FROM_WIDTH = 80;

bool shows_views(std::size_t width) {
  return width >= VIEWS_FROM_WIDTH;
}

void draw_title(tui::Frame& frame, tui::Rect area, const state::App& app) {
  const api::Blog* blog = state::selected_blog(app);
  draw_line(frame, area,
            tui::Line({tui::Span("Posts", {.fg = FG, .modifiers = tui::Modifier::Bold}),
                       tui::Span("  " + (blog != nullptr ? service_text(blog->name, area.width)
                                                         : std::string()),
                                 {.fg = MUTED})}));
  // The hint is drawn only when it is narrower than the line, right-aligned over whatever the
  // title drew there.
  if (FILTER_HINT.size() < area.width) {
    const auto hint_width = static_cast<std::uint16_t>(FILTER_HINT.size());
    draw_line(frame, {static_cast<std::uint16_t>(area.right() - hint_width), area.y, hint_width, 1},
              tui::Span(std::string(FILTER_HINT), {.fg = MUTED}));
  }
}

void draw_column_headers(tui::Frame& frame, tui::Rect area) {
  // Example: width 100 gives a 69-character title column and, at 80 or more, a VIEWS header.
  std::string text = "   " + fit_to_width("TITLE", saturating_sub(area.width, FIXED_COLUMNS)) +
                     fit_to_width("STATUS", STATUS_COLUMN) + fit_to_width("DATE", DATE_COLUMN);
  if (shows_views(area.width)) text += fit_to_width("VIEWS", VIEWS_COLUMN);
  draw_line(frame, area, tui::Span(std::move(text), {.fg = MUTED}));
}

tui::Line post_row(const api::Post& post, bool selected, std::size_t width) {
  const bool published = is_published(post);
  const tui::Color status_color = published ? GREEN : MUTED;
  // Example: width 60 gives a 29-character title column; the title is cut to 28 characters with an
  // ellipsis, then padded to 29, so at least one blank always separates it from the status.
  const std::size_t title_width = saturating_sub(width, FIXED_COLUMNS);
  std::vector<tui::Span> spans{
      tui::Span(selected ? std::string(SELECT_MARK) : std::string("  "), {.fg = ACCENT}),
      // A line feed in a title would start a second row and push the posts below down.
      tui::Span(fit_to_width(truncate_with_ellipsis(service_text(post.title, title_width),
                                                    saturating_sub(title_width, 1)),
                             title_width),
                {.fg = published ? FG : MUTED}),
      tui::Span(published ? std::string("\u25CF") : std::string(EMPTY_ICON), {.fg = status_color}),
      tui::Span(fit_to_width(published ? " published" : " draft", STATUS_WORD),
                {.fg = status_color}),
      tui::Span(
          fit_to_width(format_post_date(post.published_at.value_or(post.created_at)), DATE_COLUMN),
          {.fg = MUTED})};
  // The service sends no per-post view count.
  if (shows_views(width))
    spans.emplace_back(fit_to_width(NO_VALUE, VIEWS_COLUMN), tui::Style{.fg = MUTED});
  // The selected row gets the rule colour as its background across the whole line, the others the
  // panel colour.
  return tui::Line(std::move(spans), {.bg = selected ? BORDER : BG_PANEL});
}

void draw_rows(tui::Frame& frame, tui::Rect area, const state::App& app) {
  std::vector<tui::Line> rows;
  // Only as many posts as the area has rows are built.
  const std::size_t count = std::min<std::size_t>(app.posts.size(), area.height);
  rows.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    rows.push_back(post_row(app.posts[i], i == app.selected_post, area.width));
  }
  frame.render_widget(tui::Paragraph{.lines = std::move(rows)}, area);
}

void draw_page_line(tui::Frame& frame, tui::Rect area, const state::App& app) {
  // A single page shows no page line.
  if (app.last_page <= 1) return;
  draw_line(frame, area,
            tui::Span("Page " + std::to_string(app.page) + "/" + std::to_string(app.last_page) +
                          "  \u2190 \u2192",
                      {.fg = MUTED}),
            tui::Alignment::Center);
}

}  // namespace

void draw_post_list(tui::Frame& frame, tui::Rect area, const state::App& app) {
  // The empty state returns early, so with no posts neither headers nor the page line are drawn.
  if (app.posts.empty()) {
    draw_empty_state(frame, area, "No posts yet", "Press F2 to write your first post");
    return;
  }
  // Rows: a 2-row title, 1-row headers, at least one row of posts and a 1-row page line at the
  // bottom.
  const std::vector<tui::Rect> parts =
      tui::Layout::vertical({tui::Length(2), tui::Length(1), tui::Min(1), tui::Length(1)})
          .split(area);
  draw_title(frame, parts[0], app);
  draw_column_headers(frame, parts[1]);
  draw_rows(frame, parts[2], app);
  draw_page_line(frame, parts[3], app);
}

}  // namespace inkra::ui
