/*
 * Checks that saving a post whose content the editor shows as raw HTML changes only what was
 * typed. The fake service holds one blog whose post content is REFUSED_HTML. The test opens that
 * post and waits for the HTML source on screen. It then jumps to the end, adds a paragraph and
 * saves with F2. The saved body must be the original bytes followed by the new paragraph, sent as
 * a PUT to that post's path. The test ends by returning to the list with Esc and checking the
 * program exits cleanly.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "e2e/program_fixture.h"
#include "markup/html_tree.h"
#include "support/record_builders.h"
#include "support/refused_html.h"

namespace inkra::e2e {
namespace {

// The bytes an xterm-style terminal sends for Ctrl+End, which puts the editor's cursor after the
// last line so the typed text is appended.
constexpr std::string_view CTRL_END = "\x1b[1;5F";

class RefusedPost : public ProgramTest {};

// A paragraph typed at the end of a post the editor shows as HTML is all that changes
// when it is saved.
TEST_F(RefusedPost, APostShownAsHtmlGainsOnlyTheParagraphTypedAtItsEnd) {
  start_signed_in();
  service.add_blog(test_support::make_blog("Alpha", "alpha"));
  api::Post post = test_support::make_post({.title = "Imported"});
  post.content = std::string(test_support::REFUSED_HTML);
  const std::uint64_t id = service.add_post("alpha", post).id;
  auto session = start();
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->wait_for_text("Imported"));
  session->type(keys::ENTER);
  ASSERT_TRUE(session->wait_for_text("<div class=\"post\">"));
  session->type(CTRL_END);
  session->type(keys::ENTER);
  session->type(keys::ENTER);
  session->type("A new paragraph.");
  // The "modified" marker appears only once the typed keys have reached the editor, so waiting for
  // it keeps F2 from being sent before the edit lands.
  ASSERT_TRUE(session->wait_for_text("modified"));
  session->type(keys::F2);
  session->settle();
  EXPECT_EQ(session->screen_text().find("modified"), std::string::npos);

  const fake::RecordedRequest saved = service.last_request();
  EXPECT_EQ(saved.method + " " + saved.path, "PUT /api/v1/blogs/alpha/posts/" + std::to_string(id));
  const std::string content = service.posts("alpha")[0].content.value_or("");
  const std::string expected =
      std::string(test_support::REFUSED_HTML) + "\n<p>A new paragraph.</p>";
  // Whitespace and formatting may differ, so the comparison is on normalized trees; the prefix
  // check below makes sure the original markup itself was not rewritten.
  EXPECT_EQ(markup::fixtures::normalized_tree(content), markup::fixtures::normalized_tree(expected))
      << content;
  EXPECT_TRUE(content.starts_with(test_support::REFUSED_HTML)) << content;
  session->type(keys::ESC);
  EXPECT_TRUE(session->wait_for_text("Imported"));
  session->settle();
  expect_clean_exit(*session);
}

}  // namespace
}  // namespace inkra::e2e
