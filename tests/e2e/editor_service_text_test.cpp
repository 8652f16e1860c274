#include <gtest/gtest.h>

#include <string>

#include "e2e/program_fixture.h"
#include "support/record_builders.h"

// Texts of a post from the service drawn in the editor's header and its Post Info form,
// whatever they hold: a line feed shows as one replacement cell on the text's own row.
namespace inkra::e2e {
namespace {

constexpr std::string_view SHOWN_TITLE = "Line\uFFFDseparator";

class EditorServiceText : public ProgramTest {
 protected:
  EditorServiceText() {
    start_signed_in();
    service.add_blog(test_support::make_blog("Alpha", "alpha"));
    api::Post post = test_support::make_post({.title = "Line\nseparator"});
    post.excerpt = "An\nexcerpt";
    post.content = "<p>body</p>\n";
    service.add_post("alpha", post);
  }
};

TEST_F(EditorServiceText, ALineFeedInTheTitleOrExcerptStaysOnItsRow) {
  auto session = start();
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->wait_for_text(SHOWN_TITLE));
  session->type(keys::ENTER);
  ASSERT_TRUE(session->wait_for_text("words"));
  session->settle();
  const auto header = session->find("I N K R A \u203A " + std::string(SHOWN_TITLE));
  ASSERT_TRUE(header) << session->screen_text();
  EXPECT_NE(session->row(header->first).find("\u25CB draft"), std::string::npos)
      << session->row(header->first);

  session->type(keys::F1);
  ASSERT_TRUE(session->wait_for_text("Post Info"));
  session->settle();
  const auto title_label = session->find("TITLE");
  const auto excerpt_label = session->find("EXCERPT");
  ASSERT_TRUE(title_label && excerpt_label) << session->screen_text();
  const auto [row, column] = *title_label;
  EXPECT_EQ(session->find(std::string("\u2502") + std::string(SHOWN_TITLE) + " "),
            std::make_pair(row + 2, column))
      << session->screen_text();
  // The focused field's cursor right after the text it shows.
  EXPECT_EQ(session->cursor_position(), std::make_pair(row + 2, column + 15));
  EXPECT_NE(session->row(excerpt_label->first + 2).find("An\uFFFDexcerpt"), std::string::npos)
      << session->screen_text();

  session->type(keys::ESC);
  session->settle();
  ASSERT_FALSE(session->find("Post Info"));
  session->type(keys::ESC);
  ASSERT_TRUE(session->wait_for_text("Alpha")) << session->screen_text();
  session->settle();
  expect_clean_exit(*session);
}

}  // namespace
}  // namespace inkra::e2e
