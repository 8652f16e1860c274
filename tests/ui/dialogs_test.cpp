/*
 * Tests the popups drawn over the main screen by rendering a whole App through render_ui and
 * reading back the rows and styles inside the rect that centered_rect gives for a popup's height.
 * Helpers build an App from test::main_screen_app with one popup turned on: a confirm action on a
 * post, the blog selector with a chosen number of blogs, or the new-blog form with a typed name.
 * The cases check how text is laid out, wrapped and cut at the popup's inner width, which palette
 * colours each part gets, and how a popup fits a short console.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/buffer_assertions.h"
#include "support/record_builders.h"
#include "ui/palette.h"
#include "ui/popup_rect.h"
#include "ui/screen_render.h"

namespace inkra::ui {
namespace {

using Kind = state::ConfirmAction::Kind;
using test::expect_lines;
using test::expect_style_at;
using test::expect_style_in;
using test::render_ui;
using test::row_text;

// Matches the 80x24 size passed to render_ui, so centered_rect here gives the same rect the UI
// used.
constexpr tui::Rect SCREEN{0, 0, 80, 24};
constexpr tui::Style BOLD{.modifiers = tui::Modifier::Bold};

// The rows of `rect` as the screen shows them.
std::vector<std::string> popup_rows(const tui::Buffer& screen, tui::Rect rect) {
  return test::area_lines(screen, rect);
}

state::App with_confirm(Kind kind, std::string title) {
  state::App app = test::main_screen_app();
  app.confirm = state::ConfirmAction{kind, 7, std::move(title)};
  return app;
}

TEST(ConfirmDialog, AsksAboutThePostByItsTitle) {
  struct Case {
    Kind kind;
    std::string title;
    std::uint16_t width;
    std::vector<std::string> rows;
  };
  // The expected borders show a popup half the screen wide, which leaves 38 inner columns at width
  // 80.
  const std::vector<Case> cases = {
      {Kind::Delete,
       "Hello",
       80,
       {"┌ Confirm ─────────────────────────────┐", "│Delete \"Hello\"? (y/n)                 │",
        "│                                      │", "│                                      │",
        "└──────────────────────────────────────┘"}},
      {Kind::Publish,
       "Two\nlines",
       80,
       {"┌ Confirm ─────────────────────────────┐", "│Publish \"Two                          │",
        "│lines\"? (y/n)                         │", "│                                      │",
        "└──────────────────────────────────────┘"}},
      // 38 columns inside: the question is cut before its "(y/n)".
      {Kind::Unpublish,
       "Hello",
       80,
       {"┌ Confirm ─────────────────────────────┐", "│Unpublish \"Hello\"? This will hide it f│",
        "│                                      │", "│                                      │",
        "└──────────────────────────────────────┘"}},
      {Kind::Unpublish,
       "Hello",
       120,
       {"┌ Confirm ─────────────────────────────────────────────────┐",
        "│Unpublish \"Hello\"? This will hide it from your blog. (y/n)│",
        "│                                                          │",
        "│                                                          │",
        "└──────────────────────────────────────────────────────────┘"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + " at " + std::to_string(c.width));
    const tui::Rect area{0, 0, c.width, 24};
    // centered_rect(5, area) finds the 5-row popup for this screen width.
    expect_lines(render_ui(with_confirm(c.kind, c.title), c.width, 24), centered_rect(5, area),
                 c.rows);
  }
}

TEST(ConfirmDialog, IsOrangeOnTheScreenBackground) {
  const tui::Buffer screen = render_ui(with_confirm(Kind::Delete, "Hello"), 80, 24);
  const tui::Rect popup = centered_rect(5, SCREEN);
  expect_style_at(screen, {popup.x, popup.y}, {.fg = ORANGE, .bg = BG});
  // Columns 21 to 29 hold " Confirm ", the 9-column title that starts just after the corner at
  // column 20. The title is bold.
  expect_style_in(screen, {21, popup.y, 9, 1},
                  {.fg = ORANGE, .bg = BG, .modifiers = BOLD.modifiers});
  // Column 59 is the right border of the 40-wide popup that starts at 20.
  expect_style_at(screen, {59, 12}, {.fg = ORANGE, .bg = BG});
  // Rows 11 to 13 are the popup's three inner rows, and they use the plain foreground.
  expect_style_in(screen, {21, 11, 38, 3}, {.fg = FG, .bg = BG});
}

state::App with_blogs(std::size_t count, std::size_t selected) {
  state::App app = test::main_screen_app();
  app.blogs.clear();
  for (std::size_t i = 0; i < count; ++i)
    app.blogs.push_back(test_support::make_blog("Blog " + std::to_string(i)));
  app.selected_blog = selected;
  app.show_blog_selector = true;
  return app;
}

// 3 to 12 rows of blogs plus the border; no scrolling past the twelfth.
TEST(BlogSelector, GrowsWithTheBlogsUpTo12Rows) {
  struct Case {
    std::size_t blogs;
    std::size_t selected;
    std::uint16_t height;
    std::string last_inner_row;
  };
  // The height is the blog count kept between 3 and 12, plus 2 border rows. For example, 11 blogs
  // give 13 rows, and 20 blogs stop at 14.
  const std::vector<Case> cases = {
      {0, 0, 5, "│                                      │"},
      {3, 0, 5, "│  Blog 2                              │"},
      {11, 10, 13, "│▸ Blog 10                             │"},
      {12, 0, 14, "│  Blog 11                             │"},
      {20, 11, 14, "│▸ Blog 11                             │"},
      // A selection below the listed rows marks none of them.
      {20, 12, 14, "│  Blog 11                             │"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.blogs) + " blogs, selected " + std::to_string(c.selected));
    const tui::Buffer screen = render_ui(with_blogs(c.blogs, c.selected), 80, 24);
    const tui::Rect popup = centered_rect(c.height, SCREEN);
    const std::vector<std::string> rows = popup_rows(screen, popup);
    EXPECT_EQ(rows.front(), "┌ Select Blog ─────────────────────────┐");
    // The second-to-last row is the last inner row, just above the bottom border.
    EXPECT_EQ(rows[rows.size() - 2], c.last_inner_row);
    EXPECT_EQ(rows.back(), "└──────────────────────────────────────┘");
    std::size_t marked = 0;
    for (const std::string& row : rows) marked += row.find("▸") != std::string::npos ? 1 : 0;
    // A marker appears only when the selection falls within the rows shown, at most 12.
    EXPECT_EQ(marked, c.selected < std::min<std::size_t>(c.blogs, 12) ? 1u : 0u);
  }
}

TEST(BlogSelector, HighlightsTheSelectedRowAcrossTheWholeWidth) {
  state::App app = with_blogs(2, 1);
  // The long name is cut at the 38 inner columns with no ellipsis, after the 2-column marker
  // prefix.
  app.blogs[1].name = "Second blog with a name far too long for the popup";
  const tui::Buffer screen = render_ui(app, 80, 24);
  const tui::Rect popup = centered_rect(5, SCREEN);
  expect_lines(
      screen, popup,
      {"┌ Select Blog ─────────────────────────┐", "│  Blog 0                              │",
       "│▸ Second blog with a name far too long│", "│                                      │",
       "└──────────────────────────────────────┘"});
  // The 13-column " Select Blog " title starts at column 21.
  expect_style_in(screen, {21, popup.y, 13, 1},
                  {.fg = ACCENT, .bg = BG, .modifiers = BOLD.modifiers});
  expect_style_at(screen, {20, 11}, {.fg = ACCENT, .bg = BG});
  expect_style_in(screen, {21, 11, 38, 1}, {.fg = FG_DIM, .bg = BG});
  // The selected row gets the accent on the border colour, in bold, across all 38 inner columns.
  expect_style_in(screen, {21, 12, 38, 1},
                  {.fg = ACCENT, .bg = BORDER, .modifiers = BOLD.modifiers});
  // The empty row below the blogs keeps only the background.
  expect_style_in(screen, {21, 13, 38, 1}, {.bg = BG});
}

state::App with_new_blog(std::string name) {
  state::App app = test::main_screen_app();
  app.show_new_blog = true;
  app.new_blog_name = std::move(name);
  return app;
}

TEST(NewBlogDialog, ShowsTheNameWithItsCursorAndTheHint) {
  const tui::Buffer screen = render_ui(with_new_blog("My Blog"), 80, 24);
  const tui::Rect popup = centered_rect(8, SCREEN);
  // No key types into the slug, so it stays empty.
  expect_lines(
      screen, popup,
      {"┌ New Blog ────────────────────────────┐", "│                                      │",
       "│Name: My Blog█                        │", "│                                      │",
       "│Slug:                                 │", "│                                      │",
       "│Enter to create · Esc to cancel       │", "└──────────────────────────────────────┘"});
  const auto name_row = static_cast<std::uint16_t>(popup.y + 2);
  // "Name: " covers 6 columns in the muted colour. The 7 columns of "My Blog" follow, then the
  // cursor block at column 34.
  expect_style_in(screen, {21, name_row, 6, 1}, {.fg = MUTED, .bg = BG});
  expect_style_in(screen, {27, name_row, 7, 1}, {.fg = FG, .bg = BG});
  expect_style_at(screen, {34, name_row}, {.fg = ACCENT, .bg = BG});
  // The hint row "Enter to create · Esc to cancel" is 31 columns wide.
  expect_style_in(screen, {21, static_cast<std::uint16_t>(popup.y + 6), 31, 1},
                  {.fg = MUTED, .bg = BG});
}

TEST(NewBlogDialog, CutsALongNameAndItsCursor) {
  // 38 inner columns minus "Name: " leave 32 for the name, so a 40-character name is cut to 32 and
  // the cursor block is dropped.
  const tui::Buffer screen = render_ui(with_new_blog(std::string(40, 'n')), 80, 24);
  EXPECT_EQ(row_text(screen, static_cast<std::uint16_t>(centered_rect(8, SCREEN).y + 2)),
            std::string(20, ' ') + "│Name: " + std::string(32, 'n') + "│" + std::string(20, ' '));
}

// Five rows leave three inside: the slug line lands on the bottom border's row and the
// hint has no room.
TEST(NewBlogDialog, SqueezesIntoAFiveRowConsole) {
  state::App app = with_new_blog("My Blog");
  app.new_blog_slug = "my-blog";
  // The popup takes all 5 rows of the console, from x 20 with a width of 40.
  expect_lines(
      render_ui(app, 80, 5), {20, 0, 40, 5},
      {"┌ New Blog ────────────────────────────┐", "│                                      │",
       "│Name: My Blog█                        │", "│                                      │",
       "└Slug: my-blog─────────────────────────┘"});
}

}  // namespace
}  // namespace inkra::ui
