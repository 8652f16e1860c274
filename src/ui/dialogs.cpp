/*
 * Draws the modal popups over the main screen: the yes/no confirmation, the blog picker and the
 * new-blog form. Each one gets a centred rectangle from centered_rect, clears it, draws a titled
 * border in its own colour and fills the inner area, either as one paragraph or row by row through
 * draw_popup_row. The content comes from state::App; the confirm dialog draws nothing while no
 * confirmation is pending.
 */
#include "ui/dialogs.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "tui/block.h"
#include "tui/clear.h"
#include "tui/paragraph.h"
#include "ui/palette.h"
#include "ui/popup_rect.h"
#include "ui/service_text.h"
#include "ui/symbols.h"

namespace inkra::ui {
namespace {

// Popup heights in rows, borders included.
constexpr std::uint16_t CONFIRM_ROWS = 5;
constexpr std::uint16_t NEW_BLOG_ROWS = 8;
// The blog list reserves at least 3 and at most 12 rows, whatever the number of blogs.
constexpr std::uint16_t MIN_LISTED_BLOGS = 3;
constexpr std::uint16_t MAX_LISTED_BLOGS = 12;

// Clears `rect`, draws the bordered popup titled `title` in `color` over it, and
// returns the area inside the border.
tui::Rect draw_popup(tui::Frame& frame, tui::Rect rect, std::string_view title, tui::Color color) {
  frame.render_widget(tui::Clear{}, rect);
  const tui::Block block{.borders = tui::Borders::All,
                         .title = tui::Line(tui::Span(std::string(title))),
                         .title_style = {.fg = color, .modifiers = tui::Modifier::Bold},
                         .border_style = {.fg = color},
                         .style = {.bg = BG}};
  frame.render_widget(block, rect);
  return block.inner(rect);
}

std::string confirm_text(const state::ConfirmAction& action) {
  // Delete is the default and only Unpublish adds a warning; for example, publishing "Notes"
  // gives: Publish "Notes"? (y/n).
  std::string_view lead = "Delete";
  std::string_view tail = "? (y/n)";
  switch (action.kind) {
    case state::ConfirmAction::Kind::Delete:
      break;
    case state::ConfirmAction::Kind::Publish:
      lead = "Publish";
      break;
    case state::ConfirmAction::Kind::Unpublish:
      lead = "Unpublish";
      tail = "? This will hide it from your blog. (y/n)";
      break;
  }
  return std::string(lead) + " \"" + action.title + "\"" + std::string(tail);
}

// Draws `line` on row `row` of the popup's inner area. A row may be the bottom border's
// own row when the popup is squeezed; it never lies outside the popup.
void draw_popup_row(tui::Frame& frame, tui::Rect inner, std::uint16_t row, tui::Line line,
                    const tui::Style& style) {
  frame.render_widget(tui::Paragraph{.lines = {std::move(line)}, .style = style},
                      {inner.x, static_cast<std::uint16_t>(inner.y + row), inner.width, 1});
}

}  // namespace

void draw_confirm_dialog(tui::Frame& frame, tui::Rect area, const state::App& app) {
  if (!app.confirm) return;
  const tui::Rect inner = draw_popup(frame, centered_rect(CONFIRM_ROWS, area), " Confirm ", ORANGE);
  frame.render_widget(tui::Paragraph{.lines = {tui::Line(tui::Span(confirm_text(*app.confirm)))},
                                     .style = {.fg = FG}},
                      inner);
}

void draw_blog_selector(tui::Frame& frame, tui::Rect area, const state::App& app) {
  // Example: 2 blogs still give a 5-row popup (3 rows plus 2), and 20 blogs give 14.
  const auto listed = static_cast<std::uint16_t>(
      std::clamp<std::size_t>(app.blogs.size(), MIN_LISTED_BLOGS, MAX_LISTED_BLOGS));
  const tui::Rect inner = draw_popup(
      frame, centered_rect(static_cast<std::uint16_t>(listed + 2), area), " Select Blog ", ACCENT);
  // Only as many blogs as the inner area has rows are drawn, so a squeezed popup lists fewer.
  const std::size_t rows = std::min<std::size_t>(app.blogs.size(), inner.height);
  for (std::size_t i = 0; i < rows; ++i) {
    // The selected blog gets the mark and the highlighted style; the others get two spaces, which
    // keeps the names aligned.
    const bool selected = i == app.selected_blog;
    // A line feed in a name would otherwise end the row where it stands.
    const std::string text = (selected ? std::string(SELECT_MARK) : std::string("  ")) +
                             service_text(app.blogs[i].name, inner.width);
    const tui::Style style =
        selected ? tui::Style{.fg = ACCENT, .bg = BORDER, .modifiers = tui::Modifier::Bold}
                 : tui::Style{.fg = FG_DIM, .bg = BG};
    draw_popup_row(frame, inner, static_cast<std::uint16_t>(i), tui::Line(tui::Span(text)), style);
  }
}

void draw_new_blog_dialog(tui::Frame& frame, tui::Rect area, const state::App& app) {
  const tui::Rect inner =
      draw_popup(frame, centered_rect(NEW_BLOG_ROWS, area), " New Blog ", ACCENT);
  // Row 1 holds the name, row 3 the slug and the last inner row the hint, each drawn only when the
  // inner area is tall enough, so a squeezed popup drops the hint first.
  const std::uint16_t rows = inner.height;
  const tui::Style on_bg{.bg = BG};
  if (rows >= 1) {
    draw_popup_row(
        frame, inner, 1,
        tui::Line({tui::Span("Name: ", {.fg = MUTED}), tui::Span(app.new_blog_name, {.fg = FG}),
                   tui::Span(std::string(CURSOR_BLOCK), {.fg = ACCENT})}),
        on_bg);
  }
  if (rows >= 3) {
    draw_popup_row(
        frame, inner, 3,
        tui::Line({tui::Span("Slug: ", {.fg = MUTED}), tui::Span(app.new_blog_slug, {.fg = FG})}),
        on_bg);
  }
  if (rows >= 5) {
    // The hint is placed from the bottom rather than at a fixed row, so it sits on the last inner
    // row whatever the popup's height.
    draw_popup_row(frame, inner, static_cast<std::uint16_t>(rows - 1),
                   tui::Line(tui::Span("Enter to create \u00B7 Esc to cancel", {.fg = MUTED})),
                   on_bg);
  }
}

}  // namespace inkra::ui
