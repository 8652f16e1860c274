/*
 * Tests the main screen: the brand line, the tab bar, the Posts, Tags and Stats bodies, the page
 * line and the footer of hints, each rendered from a state::App at a given width and height.
 * app_with_posts and with_second_blog_and_update build on main_screen_app, and each test adjusts
 * tabs, posts, tags, blogs or selections before calling render_ui. Text is checked row by row,
 * either as whole screens or as single rows through row_text. Colours are checked as rectangles
 * {x, y, width, height}. The table tests run one render per case under SCOPED_TRACE so that a
 * failure names its case.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/buffer_assertions.h"
#include "support/record_builders.h"
#include "ui/palette.h"
#include "ui/screen_render.h"

namespace inkra::ui {
namespace {

using namespace std::chrono;
using test::expect_lines;
using test::expect_style_at;
using test::expect_style_in;
using test::main_screen_app;
using test::render_ui;
using test::row_text;
using test_support::make_blog;
using test_support::make_post;

// The layout puts the brand on row 2, the tab bar on row 6, the rule on row 7 and the panel from
// row 8, with the body heading on row 9. Column headings are on row 11, so posts start on row 12.
constexpr std::uint16_t FIRST_POST_ROW = 12;
// Footer keys are accent cells on the rule colour, and their labels are dim text on the screen
// background.
constexpr tui::Style KEY{.fg = ACCENT, .bg = BORDER};
constexpr tui::Style LABEL{.fg = FG_DIM, .bg = BG};

// A published post, a draft with a long title (selected), a draft that carries a
// publication date, on page 2 of 3.
state::App app_with_posts() {
  // The date column shows published_at when it is set ("Dec 31", "Jan 2"), and the other draft
  // shows "Mar  5", with the day padded to two columns. Status comes from the status text, so the
  // draft holding a publication date still shows "○ draft". selected_post indexes into posts, so 1
  // selects the long-titled draft.
  state::App app = main_screen_app();
  app.posts.push_back(
      make_post({.title = "Hello, world", .status = "published", .created_at = test::CREATED_ON}));
  app.posts[0].published_at = sys_days{year{2025} / December / 31};
  app.posts.push_back(
      make_post({.title = "A draft about terminals and the things they do with colour",
                 .created_at = test::CREATED_ON}));
  app.posts.push_back(make_post({.title = "Scheduled", .created_at = test::CREATED_ON}));
  app.posts[2].published_at = sys_days{year{2026} / January / 2};
  app.selected_post = 1;
  app.page = 2;
  app.last_page = 3;
  return app;
}

// Two blogs (the name gets "▾", F4 is offered) and an update waiting.
state::App with_second_blog_and_update(state::App app) {
  // A second blog makes the name show "▾" and adds "F4  Blogs" to the footer. The update text is
  // shown with a "v" prefix as "v0.2.0 available".
  app.blogs.push_back(make_blog("Second"));
  app.update_available = "0.2.0";
  return app;
}

// At 80 columns the content width is 76. The title column is 76 − 31 = 45, and titles are cut to
// 44 characters including "…", so the selected title keeps 43 characters. Status starts at column
// 49 and the date at column 61. The footer is cut inside "Publish" so that the global hints keep
// their place on the right, and the page line "Page 2/3  ← →" is centred on row 16.
TEST(MainScreen, DrawsThePostListAt80And120Columns) {
  std::vector<test::ScreenCase> cases;
  // 76 content columns: no views column, titles cut to 44 characters.
  cases.push_back(
      {"80 columns",
       app_with_posts(),
       80,
       {
           "                                                                                ",
           "                                                                                ",
           "  I N K R A                                                        Field Notes  ",
           "  Write, publish, done.                                                         ",
           "                                                                                ",
           "                                                                                ",
           "   1 Posts    2 Tags    3 Stats                                                 ",
           "────────────────────────────────────────────────────────────────────────────────",
           "                                                                                ",
           "  Posts  Field Notes                                                  / filter  ",
           "                                                                                ",
           "     TITLE                                        STATUS      DATE              ",
           "    Hello, world                                 ● published Dec 31             ",
           "  ▸ A draft about terminals and the things they… ○ draft     Mar  5             ",
           "    Scheduled                                    ○ draft     Jan  2             ",
           "                                                                                ",
           "                                 Page 2/3  ← →                                  ",
           "  F2  New  F5  Refresh  F3  Edit  F6  Publis  Tab  Section  Esc  Back  q  Quit  ",
       }});
  // 116 content columns: the views column; only two rows fit, the third post is not drawn.
  cases.push_back({"120 columns",
                   with_second_blog_and_update(app_with_posts()),
                   120,
                   {
                       // clang-format off
                       "                                                                                                                        ",
                       "                                                                                                                        ",
                       "  I N K R A                                                                                              Field Notes ▾  ",
                       "  Write, publish, done.                                                                                                 ",
                       "                                                                                                                        ",
                       "                                                                                                                        ",
                       "   1 Posts    2 Tags    3 Stats                                                                                         ",
                       "────────────────────────────────────────────────────────────────────────────────────────────────────────────────────────",
                       "                                                                                                                        ",
                       "  Posts  Field Notes                                                                                          / filter  ",
                       "                                                                                                                        ",
                       "     TITLE                                                                                STATUS      DATE    VIEWS     ",
                       "    Hello, world                                                                         ● published Dec 31  —          ",
                       "  ▸ A draft about terminals and the things they do with colour                           ○ draft     Mar  5  —          ",
                       "                                                     Page 2/3  ← →                                                      ",
                       "  F2  New  F5  Refresh  F3  Edit  F6  Publish  F8  Dele  Tab  Section  F4  Blogs  v0.2.0 available  Esc  Back  q  Quit  ",
                       // clang-format on
                   }});
  // In the 120-column case the content width is 116, so the long title fits whole and a VIEWS
  // column shows "—". With 16 rows only two post rows come before the page line on row 14 and the
  // footer on row 15, and the tab hints are cut inside "Delete".
  test::expect_screens(cases);
}

TEST(MainScreen, ColoursTheHeaderAndThePostRows) {
  const tui::Buffer screen = render_ui(app_with_posts(), 80, 18);
  // The two rows above the brand carry only the screen background.
  expect_style_in(screen, {0, 0, 80, 2}, {.bg = BG});
  // The spaced brand "I N K R A" is 9 cells from column 2. The blog name "Field Notes" (11 cells)
  // ends two columns before the right edge, at column 77.
  expect_style_in(screen, {2, 2, 9, 1}, {.fg = ACCENT, .bg = BG, .modifiers = tui::Modifier::Bold});
  expect_style_in(screen, {67, 2, 11, 1}, {.fg = FG_DIM, .bg = BG});
  expect_style_in(screen, {2, 3, 21, 1},
                  {.fg = MUTED, .bg = BG, .modifiers = tui::Modifier::Italic});
  // The active tab " 1 Posts " is 9 cells in bold accent on the rule colour, and the inactive " 2
  // Tags " (8 cells from column 13) is muted on the screen background.
  expect_style_in(screen, {2, 6, 9, 1},
                  {.fg = ACCENT, .bg = BORDER, .modifiers = tui::Modifier::Bold});
  expect_style_in(screen, {13, 6, 8, 1}, {.fg = MUTED, .bg = BG});
  expect_style_in(screen, {0, 7, 80, 1}, {.fg = BORDER, .bg = BG});
  // From row 8 the body is on the panel colour: the bold "Posts" heading, the muted blog name
  // after it and "/ filter" at columns 70 to 77.
  expect_style_in(screen, {0, 8, 80, 1}, {.bg = BG_PANEL});
  expect_style_in(screen, {2, 9, 5, 1},
                  {.fg = FG, .bg = BG_PANEL, .modifiers = tui::Modifier::Bold});
  expect_style_in(screen, {9, 9, 11, 1}, {.fg = MUTED, .bg = BG_PANEL});
  expect_style_in(screen, {70, 9, 8, 1}, {.fg = MUTED, .bg = BG_PANEL});
  expect_style_in(screen, {5, 11, 5, 1}, {.fg = MUTED, .bg = BG_PANEL});

  // The published row on the panel, the selected draft on the rule colour.
  const std::uint16_t published = FIRST_POST_ROW;
  // A published title is drawn in the normal text colour, its "● published" status (11 cells at
  // column 49) in green and its 6-cell date in muted text.
  expect_style_in(screen, {4, published, 12, 1}, {.fg = FG, .bg = BG_PANEL});
  expect_style_in(screen, {49, published, 11, 1}, {.fg = GREEN, .bg = BG_PANEL});
  expect_style_in(screen, {61, published, 6, 1}, {.fg = MUTED, .bg = BG_PANEL});
  const auto selected = static_cast<std::uint16_t>(published + 1);
  // The selected draft uses the rule colour as background. Its marker is in accent, while its
  // title, status and date are muted like any draft's.
  expect_style_at(screen, {2, selected}, {.fg = ACCENT, .bg = BORDER});
  expect_style_in(screen, {4, selected, 44, 1}, {.fg = MUTED, .bg = BORDER});
  expect_style_in(screen, {49, selected, 6, 1}, {.fg = MUTED, .bg = BORDER});
  expect_style_in(screen, {61, selected, 6, 1}, {.fg = MUTED, .bg = BORDER});
  // The selected row's background ends with its last span.
  test::expect_bg_at(screen, {68, selected}, BORDER);
  // The highlight covers columns 2 to 68, and column 69 is back on the panel.
  expect_style_at(screen, {69, selected}, {.bg = BG_PANEL});
  // The 13-cell page text "Page 2/3  ← →" from column 33 is muted, and the cells on both sides are
  // plain panel.
  expect_style_at(screen, {32, 16}, {.bg = BG_PANEL});
  expect_style_in(screen, {33, 16, 13, 1}, {.fg = MUTED, .bg = BG_PANEL});
  expect_style_at(screen, {46, 16}, {.bg = BG_PANEL});
}

TEST(MainScreen, ShowsTheEmptyStatesWithoutAPageLine) {
  std::vector<test::ScreenCase> cases;
  // Page 2 of 3 is still recorded, yet no page line is drawn without posts.
  state::App no_posts = with_second_blog_and_update(app_with_posts());
  // Clearing posts leaves page and last_page at 2 and 3, and the empty state draws its icon, title
  // and hint centred in the body. The footer keeps the global hints whole and cuts the tab hints,
  // here down to "F5".
  no_posts.posts.clear();
  cases.push_back(
      {"no posts",
       no_posts,
       80,
       {
           "                                                                                ",
           "                                                                                ",
           "  I N K R A                                                      Field Notes ▾  ",
           "  Write, publish, done.                                                         ",
           "                                                                                ",
           "                                                                                ",
           "   1 Posts    2 Tags    3 Stats                                                 ",
           "────────────────────────────────────────────────────────────────────────────────",
           "                                                                                ",
           "                                                                                ",
           "                                                                                ",
           "                                       ○                                        ",
           "                                                                                ",
           "                                  No posts yet                                  ",
           "                       Press F2 to write your first post                        ",
           "                                                                                ",
           "                                                                                ",
           "  F2  New  F5    Tab  Section  F4  Blogs  v0.2.0 available  Esc  Back  q  Quit  ",
       }});
  // Copying no_posts keeps the second blog and the update notice. On the Tags tab the only tab
  // hint is "F5  Refresh", and the empty text changes to the tag wording.
  state::App no_tags = no_posts;
  no_tags.tab = state::MainTab::Tags;
  cases.push_back({"no tags",
                   no_tags,
                   120,
                   {
                       // clang-format off
                       "                                                                                                                        ",
                       "                                                                                                                        ",
                       "  I N K R A                                                                                              Field Notes ▾  ",
                       "  Write, publish, done.                                                                                                 ",
                       "                                                                                                                        ",
                       "                                                                                                                        ",
                       "   1 Posts    2 Tags    3 Stats                                                                                         ",
                       "────────────────────────────────────────────────────────────────────────────────────────────────────────────────────────",
                       "                                                                                                                        ",
                       "                                                                                                                        ",
                       "                                                                                                                        ",
                       "                                                           ○                                                            ",
                       "                                                                                                                        ",
                       "                                                      No tags yet                                                       ",
                       "                                      Tags are created when you add them to posts                                       ",
                       "                                                                                                                        ",
                       "                                                                                                                        ",
                       "  F5  Refresh                                            Tab  Section  F4  Blogs  v0.2.0 available  Esc  Back  q  Quit  ",
                       // clang-format on
                   }});
  test::expect_screens(cases);
  // Style checks run on the 80-column empty Posts screen: a muted icon at column 39, the
  // 12-character title in the normal text colour and the 33-character hint in muted text.
  const tui::Buffer screen = render_ui(no_posts, 80, 18);
  expect_style_at(screen, {39, 11}, {.fg = MUTED, .bg = BG_PANEL});
  expect_style_in(screen, {34, 13, 12, 1}, {.fg = FG, .bg = BG_PANEL});
  expect_style_in(screen, {23, 14, 33, 1}, {.fg = MUTED, .bg = BG_PANEL});
}

TEST(MainScreen, DrawsTheTagListWithItsSelection) {
  state::App app = with_second_blog_and_update(main_screen_app());
  app.tab = state::MainTab::Tags;
  // Each tag's second text is drawn as its name and its third after a slash. selected_tag 1 marks
  // "Terminal UIs".
  app.tags = {{1, "rust", "rust"}, {2, "Terminal UIs", "terminal-uis"}};
  app.selected_tag = 1;
  // At 14 rows the footer lands on row 13, directly under the two tag rows.
  const tui::Buffer screen = render_ui(app, 80, 14);
  expect_lines(
      screen,
      {
          "                                                                                ",
          "                                                                                ",
          "  I N K R A                                                      Field Notes ▾  ",
          "  Write, publish, done.                                                         ",
          "                                                                                ",
          "                                                                                ",
          "   1 Posts    2 Tags    3 Stats                                                 ",
          "────────────────────────────────────────────────────────────────────────────────",
          "                                                                                ",
          "  Tags  (2)                                                                     ",
          "                                                                                ",
          "    rust  /rust                                                                 ",
          "  ▸ Terminal UIs  /terminal-uis                                                 ",
          "  F5  Refresh    Tab  Section  F4  Blogs  v0.2.0 available  Esc  Back  q  Quit  ",
      });
  // The tab colours swap: " 1 Posts " becomes inactive and " 2 Tags " active.
  expect_style_in(screen, {2, 6, 9, 1}, {.fg = MUTED, .bg = BG});
  expect_style_in(screen, {13, 6, 8, 1},
                  {.fg = ACCENT, .bg = BORDER, .modifiers = tui::Modifier::Bold});
  // The heading "Tags" (4 cells) is bold, and "  (2)", giving the tag count, is muted.
  expect_style_in(screen, {2, 9, 4, 1},
                  {.fg = FG, .bg = BG_PANEL, .modifiers = tui::Modifier::Bold});
  expect_style_in(screen, {6, 9, 5, 1}, {.fg = MUTED, .bg = BG_PANEL});
  // A name is drawn in the normal text colour and "  /slug" in muted text, e.g. "rust" at columns
  // 4 to 7 and "  /rust" at columns 8 to 14.
  expect_style_in(screen, {4, 11, 4, 1}, {.fg = FG, .bg = BG_PANEL});
  expect_style_in(screen, {8, 11, 7, 1}, {.fg = MUTED, .bg = BG_PANEL});
  // On the selected row the marker takes 2 cells, the 12-cell name and the 15-cell "
  // /terminal-uis" lie on the rule colour, and column 31 is back on the panel, so the highlight
  // ends with the slug.
  expect_style_in(screen, {2, 12, 2, 1}, {.fg = ACCENT, .bg = BORDER});
  expect_style_in(screen, {4, 12, 12, 1}, {.fg = FG, .bg = BORDER});
  expect_style_in(screen, {16, 12, 15, 1}, {.fg = MUTED, .bg = BORDER});
  expect_style_at(screen, {31, 12}, {.bg = BG_PANEL});
}

// A line feed in a tag's texts shows as U+FFFD and leaves the tags below in place.
TEST(MainScreen, KeepsEachTagOnItsRow) {
  state::App app = main_screen_app();
  app.tab = state::MainTab::Tags;
  app.tags = {{1, "a\nb", "c\nd"}, {2, "rust", "rust"}};
  const tui::Buffer screen = render_ui(app, 40, 14);
  expect_lines(screen, {0, 11, 40, 2},
               {"  \u25B8 a\uFFFDb  /c\uFFFDd" + std::string(27, ' '),
                "    rust  /rust" + std::string(25, ' ')});
}

// The blog's name ends two columns before the right edge, placed by display width.
TEST(MainScreen, BrandLineShowsTheSelectedBlogAtTheRight) {
  struct Case {
    const char* name;
    std::vector<std::string> blogs;
    std::size_t selected;
    std::string row;
  };
  // The rows are 41 columns and "  I N K R A" takes 11, e.g. 11 + 23 spaces + "Notes" (5) + 2 =
  // 41. "日本語" is 6 columns wide and so gets fewer spaces. With no blogs, or an index past the end,
  // only the brand is drawn. A name too wide is cut to the 30 remaining columns with no right
  // margin.
  const std::vector<Case> cases = {
      {"one blog", {"Notes"}, 0, "  I N K R A                       Notes  "},
      {"two blogs", {"Notes", "Other"}, 0, "  I N K R A                     Notes ▾  "},
      {"wide characters", {"日本語"}, 0, "  I N K R A                      日本語  "},
      {"line feed", {"a\nb"}, 0, "  I N K R A                         a\uFFFDb  "},
      {"no blogs", {}, 0, "  I N K R A                              "},
      {"index out of range", {"Notes"}, 1, "  I N K R A                              "},
      {"name wider than the row", {std::string(40, 'n')}, 0, "  I N K R A" + std::string(30, 'n')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state::App app = main_screen_app();
    app.blogs.clear();
    for (const std::string& name : c.blogs) app.blogs.push_back(make_blog(name));
    app.selected_blog = c.selected;
    // Row 2 of a 41 × 12 screen is the brand line.
    EXPECT_EQ(row_text(render_ui(app, 41, 12), 2), c.row);
  }
}

// The title column is W − 31 characters wide (W the content width), cut with an ellipsis
// to W − 32; lengths count characters, so wide characters push the row right.
TEST(MainScreen, FitsTitlesIntoTheTitleColumn) {
  struct Case {
    const char* name;
    std::uint16_t width;
    std::string title;
    std::string header;
    std::string row;
  };
  // The width is the console's, and W is 4 less. At 38 columns W = 34, so the column is 3 wide:
  // the header shows "TIT" and the title shrinks to "a…". At 35 columns W = 31 is below 32, the
  // title column vanishes and STATUS moves up to the title's place. At 80 columns 44 characters
  // fit, while 45 become 43 plus "…". "日…" counts as 2 characters but takes 3 columns, so its row
  // has one trailing space fewer.
  const std::vector<Case> cases = {
      {"W = 34", 38, "abc", "     TIT", "    a… ○ draft     Mar  5             "},
      {"W below 32", 35, "abc", "     STATUS ", "    ○ draft     Mar  5             "},
      {"exactly W − 32", 80, std::string(44, 't'), "     TITLE",
       "    " + std::string(44, 't') + " ○ draft     Mar  5             "},
      {"one longer", 80, std::string(45, 't'), "     TITLE",
       "    " + std::string(43, 't') + "… ○ draft     Mar  5             "},
      {"wide characters", 38, "日本語", "     TIT", "    日… ○ draft     Mar  5            "},
      {"line feed", 80, "a\nb", "     TITLE",
       "    a\uFFFDb" + std::string(42, ' ') + "○ draft     Mar  5             "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state::App app = main_screen_app();
    app.posts.push_back(make_post({.title = c.title, .created_at = test::CREATED_ON}));
    // With a single post, index 5 selects nothing, so no row carries a marker.
    app.selected_post = 5;
    const tui::Buffer screen = render_ui(app, c.width, 16);
    // Row 11 holds the column headings, and only their start is compared.
    EXPECT_EQ(row_text(screen, 11).substr(0, c.header.size()), c.header);
    EXPECT_EQ(row_text(screen, FIRST_POST_ROW), c.row);
  }
}

// The list never scrolls: a selection below the last visible row marks nothing.
TEST(MainScreen, DrawsPostsFromTheFirstWhateverTheSelection) {
  // At 16 rows only rows 12 and 13 hold posts, so posts 5 and 9 both lie below the visible rows.
  // Both renders are therefore identical and unmarked.
  state::App app = main_screen_app();
  for (int i = 0; i < 10; ++i)
    app.posts.push_back(
        make_post({.title = "Post " + std::to_string(i), .created_at = test::CREATED_ON}));
  app.selected_post = 5;
  const tui::Buffer below = render_ui(app, 80, 16);
  app.selected_post = 9;
  EXPECT_EQ(test::buffer_lines(render_ui(app, 80, 16)), test::buffer_lines(below));
  // Each title is padded to the 45-column title column: "Post 0" (6 characters) plus 39 spaces.
  expect_lines(below, {0, FIRST_POST_ROW, 80, 3},
               {"    Post 0" + std::string(39, ' ') + "○ draft     Mar  5             ",
                "    Post 1" + std::string(39, ' ') + "○ draft     Mar  5             ",
                std::string(80, ' ')});
  // A single page has no page line.
  EXPECT_EQ(row_text(below, 14), std::string(80, ' '));
}

TEST(Footer, ListsTheTabsHintsAndTheGlobalOnes) {
  struct Case {
    const char* name;
    state::MainTab tab;
    std::vector<std::string> post_statuses;
    std::size_t selected_post;
    bool two_blogs;
    std::optional<std::string> update;
    std::string row;
  };
  // The global hints are 36 columns and stand at the right end of the 120-column footer. The tab
  // hints stand at the left and spaces fill the gap, e.g. 23 + 61 + 36 = 120 for the no-posts
  // case.
  const std::string global = "  Tab  Section  Esc  Back  q  Quit  ";
  // F3, F6 and F8 appear only when there are posts. F6 reads "Unpublish" for a selected published
  // post and "Publish" when the selection is out of range, even though the only post is published.
  // Tags offers only F5, Stats offers "F3  Period" and F5, a second blog inserts "F4  Blogs", and
  // an update inserts "v1.2.3 available" into the global part.
  const std::vector<Case> cases = {
      {"no posts",
       state::MainTab::Posts,
       {},
       0,
       false,
       std::nullopt,
       "  F2  New  F5  Refresh " + std::string(61, ' ') + global},
      {"published selection",
       state::MainTab::Posts,
       {"draft", "published"},
       1,
       false,
       std::nullopt,
       "  F2  New  F5  Refresh  F3  Edit  F6  Unpublish  F8  Delete " + std::string(24, ' ') +
           global},
      {"selection out of range",
       state::MainTab::Posts,
       {"published"},
       4,
       false,
       std::nullopt,
       "  F2  New  F5  Refresh  F3  Edit  F6  Publish  F8  Delete " + std::string(26, ' ') +
           global},
      {"tags",
       state::MainTab::Tags,
       {},
       0,
       true,
       std::nullopt,
       "  F5  Refresh " + std::string(59, ' ') + "  Tab  Section  F4  Blogs  Esc  Back  q  Quit  "},
      {"stats with an update",
       state::MainTab::Stats,
       {},
       0,
       false,
       "1.2.3",
       "  F3  Period  F5  Refresh " + std::string(40, ' ') +
           "  Tab  Section  v1.2.3 available  Esc  Back  q  Quit  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state::App app = main_screen_app();
    if (c.two_blogs) app.blogs.push_back(make_blog("Other"));
    app.tab = c.tab;
    for (const std::string& status : c.post_statuses)
      app.posts.push_back(
          make_post({.title = "P", .status = status, .created_at = test::CREATED_ON}));
    app.selected_post = c.selected_post;
    app.update_available = c.update;
    // The footer is the last row: row 11 of 12.
    EXPECT_EQ(row_text(render_ui(app, 120, 12), 11), c.row);
  }
}

TEST(Footer, ColoursKeysLabelsAndTheUpdateNotice) {
  state::App app = main_screen_app();
  app.update_available = "1.2.3";
  const tui::Buffer screen = render_ui(app, 120, 12);
  // Column 0 is background, then " F2 " (columns 1 to 4) is a key and " New " (5 to 9) a label.
  expect_style_at(screen, {0, 11}, {.bg = BG});
  expect_style_in(screen, {1, 11, 4, 1}, KEY);
  expect_style_in(screen, {5, 11, 5, 1}, LABEL);
  // With the update notice the global part is 54 columns, starting at column 66. " Tab " is the
  // key at 67 to 71, and " v1.2.3 available " (18 cells from column 81) is green.
  expect_style_in(screen, {67, 11, 5, 1}, KEY);
  expect_style_in(screen, {81, 11, 18, 1}, {.fg = GREEN, .bg = BG});
  // " Esc " at 99 is a key, " Quit " at 113 to 118 a label, and the final column is plain
  // background.
  expect_style_in(screen, {99, 11, 5, 1}, KEY);
  expect_style_in(screen, {113, 11, 6, 1}, LABEL);
  expect_style_at(screen, {119, 11}, {.bg = BG});
}

// The statistics body stands in the body frame's padding: 2 columns each side, 1 row on top.
TEST(MainScreen, DrawsTheStatisticsBodyOnTheStatsTab) {
  state::App app = main_screen_app();
  app.tab = state::MainTab::Stats;
  // Rows 8 to 12 are the body. Its inner width is 30 − 4 = 26, so "◆" lands at 2 + (26 − 1) / 2 =
  // 14 and the 21-character "Loading statistics..." at 2 + 2 = 4, with the spare column on the
  // right.
  expect_lines(render_ui(app, 30, 14), {0, 8, 30, 5},
               {std::string(30, ' '), std::string(30, ' '),
                std::string(14, ' ') + "◆" + std::string(15, ' '), std::string(30, ' '),
                "    Loading statistics...     "});
}

}  // namespace
}  // namespace inkra::ui
