#include <gtest/gtest.h>

#include <string>

#include "e2e/program_fixture.h"
#include "markup/html_tree.h"
#include "support/record_builders.h"

namespace inkra::e2e {
namespace {

constexpr std::string_view CTRL_END = "\x1b[1;5F";

// A list as a writer types it in the editor, stored as the service keeps it: the HTML
// the editor rendered. An item starts with a link and holds a nested list.
constexpr std::string_view TYPED_LIST_HTML =
    "<p>Trip notes:</p>\n"
    "<ul>\n<li><a href=\"/m.pdf\">Map</a>\n<ul>\n<li>north</li>\n<li>south</li>\n</ul>\n</li>\n"
    "<li><strong>Note:</strong> bring water</li>\n</ul>\n";

class TypedListPost : public ProgramTest {
 protected:
  TypedListPost() {
    start_signed_in();
    service.add_blog(test_support::make_blog("Alpha", "alpha"));
    api::Post post = test_support::make_post({.title = "Trip"});
    post.content = std::string(TYPED_LIST_HTML);
    service.add_post("alpha", post);
  }
};

// The post opens as the Markdown it was typed as, and a paragraph typed at its end is the
// only change its save makes: the nested list stays a list.
TEST_F(TypedListPost, OpensAsItsMarkdownAndKeepsItsNestedListAfterAnEditAtTheEnd) {
  auto session = start();
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->wait_for_text("Trip"));
  session->type(keys::ENTER);
  ASSERT_TRUE(session->wait_for_text("words"));
  EXPECT_TRUE(session->wait_for_text("- [Map](/m.pdf)"));
  EXPECT_TRUE(session->wait_for_text("- **Note:** bring water"));
  session->type(CTRL_END);
  session->type(keys::ENTER);
  session->type(keys::ENTER);
  session->type("Back on Monday.");
  ASSERT_TRUE(session->wait_for_text("modified"));
  session->type(keys::F2);
  session->settle();
  EXPECT_EQ(session->screen_text().find("modified"), std::string::npos);

  const std::string content = service.posts("alpha")[0].content.value_or("");
  std::string expected = std::string(TYPED_LIST_HTML) + "<p>Back on Monday.</p>";
  EXPECT_EQ(markup::fixtures::normalized_tree(content), markup::fixtures::normalized_tree(expected))
      << content;
  session->type(keys::ESC);
  EXPECT_TRUE(session->wait_for_text("Alpha"));
  session->settle();
  expect_clean_exit(*session);
}

}  // namespace
}  // namespace inkra::e2e
