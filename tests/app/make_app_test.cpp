/*
 * Checks the App that make_app returns. It should start on the first welcome item with the email
 * form focused on Email, empty texts, the default server, page 1 of 1, a stats period of 30, no
 * client and no confirmation. It also checks the editor text area's options.
 */
#include "app/make_app.h"

#include <gtest/gtest.h>

#include "config/config.h"

namespace inkra::app {
namespace {

TEST(MakeApp, StartsOnTheWelcomeMenuWithEmptyFormsAndTheFirstPage) {
  const state::App app = make_app();
  EXPECT_EQ(app.screen, state::Screen::Welcome);
  EXPECT_TRUE(app.running);
  EXPECT_EQ(app.welcome_index, 0u);
  EXPECT_EQ(app.login_mode, state::LoginMode::Email);
  EXPECT_EQ(app.focus, state::FormField::Email);
  EXPECT_EQ(app.email, "");
  EXPECT_EQ(app.password, "");
  EXPECT_EQ(app.server, config::DEFAULT_BASE_URL);
  EXPECT_EQ(app.page, 1u);
  EXPECT_EQ(app.last_page, 1u);
  EXPECT_EQ(app.stats_period, 30u);
  EXPECT_FALSE(app.client);
  EXPECT_FALSE(app.confirm);
  // A new text area holds one empty line, not zero lines.
  EXPECT_EQ(app.text_area.lines(), std::vector<std::string>{""});
}

TEST(MakeApp, TheEditorTextAreaHasTheEditorsStyles) {
  const textarea::TextAreaOptions options = make_app().text_area.options();
  EXPECT_EQ(options.text_style,
            (tui::Style{.fg = tui::rgb(169, 177, 214), .bg = tui::rgb(26, 27, 38)}));
  // A default Style for the cursor line gives that line no highlight of its own.
  EXPECT_EQ(options.cursor_line_style, tui::Style{});
  EXPECT_EQ(options.cursor_style, (tui::Style{.modifiers = tui::Modifier::Reversed}));
  EXPECT_EQ(options.search_match_style, (tui::Style{.fg = tui::rgb(22, 22, 30),
                                                    .bg = tui::rgb(255, 0, 124),
                                                    .modifiers = tui::Modifier::Bold}));
  EXPECT_EQ(options.history_size, 50u);
  EXPECT_EQ(options.tab_width, 4u);
  EXPECT_EQ(options.placeholder, "");
}

}  // namespace
}  // namespace inkra::app
