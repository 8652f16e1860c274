#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/program_fixture.h"
#include "markup/html_tree.h"
#include "support/record_builders.h"

namespace inkra::e2e {
namespace {

constexpr std::string_view CTRL_F = "\x06";
constexpr std::string_view CTRL_END = "\x1b[1;5F";

// The main screen of blog "alpha" holding one draft whose content is HTML, and a
// helper that opens it in the editor.
class Editor : public ProgramTest {
 protected:
  Editor() {
    start_signed_in();
    service.add_blog(test_support::make_blog("Alpha", "alpha"));
    api::Post post = test_support::make_post({.title = "First post"});
    post.content = "<p>alpha beta</p>\n<p>beta gamma</p>\n";
    id = service.add_post("alpha", post).id;
  }

  // Starts the program and opens the post; null when either fails.
  std::unique_ptr<PtySession> open_post() {
    auto session = start();
    if (!session || !session->wait_for_text("First post")) return nullptr;
    session->type(keys::ENTER);
    if (!session->wait_for_text("words")) return nullptr;
    return session;
  }

  std::string post_path(std::string_view suffix = "") const {
    return "/api/v1/blogs/alpha/posts/" + std::to_string(id) + std::string(suffix);
  }

  // Each request after the first listing as "METHOD path", oldest first.
  std::vector<std::string> post_requests() const {
    std::vector<std::string> lines;
    for (const fake::RecordedRequest& r : service.requests()) {
      if (r.path.starts_with(post_path())) lines.push_back(r.method + " " + r.path);
    }
    return lines;
  }

  // Leaves the editor for the post list, then ends the program there.
  void leave_and_quit(PtySession& session) {
    session.type(keys::ESC);
    EXPECT_TRUE(session.wait_for_text("First post"));
    session.settle();
    expect_clean_exit(session);
  }

  bool shows(const PtySession& session, std::string_view text) const {
    return session.screen_text().find(text) != std::string::npos;
  }

  std::uint64_t id = 0;
};

TEST_F(Editor, EditsAndSavesThePostAsHtml) {
  auto session = open_post();
  ASSERT_TRUE(session);
  EXPECT_TRUE(shows(*session, "alpha beta"));
  EXPECT_TRUE(shows(*session, "4 words"));
  EXPECT_TRUE(shows(*session, "\u25CB draft"));

  session->type("Hi ");
  session->type(keys::F1);
  ASSERT_TRUE(session->wait_for_text("Post Info"));
  session->type("!");
  session->type(keys::ENTER);
  ASSERT_TRUE(session->wait_for_text("modified"));
  session->type(keys::F2);
  session->settle();
  EXPECT_FALSE(shows(*session, "modified"));
  EXPECT_TRUE(shows(*session, "First post!"));

  const fake::RecordedRequest saved = service.last_request();
  EXPECT_EQ(saved.method, "PUT");
  EXPECT_EQ(saved.path, post_path());
  EXPECT_EQ(saved.body, R"({"title":"First post!","slug":"","excerpt":"",)"
                        R"("content":"<p>Hi alpha beta</p>\n<p>beta gamma</p>\n","tags":[]})");
  EXPECT_EQ(service.posts("alpha")[0].content, "<p>Hi alpha beta</p>\n<p>beta gamma</p>\n");
  leave_and_quit(*session);
}

TEST_F(Editor, PublishesAndUnpublishesThroughTheDialog) {
  auto session = open_post();
  ASSERT_TRUE(session);
  session->type(keys::F6);
  ASSERT_TRUE(session->wait_for_text("Publish \"First post\"? (y/n)"));
  session->type("y");
  ASSERT_TRUE(session->wait_for_text("\u25CF published"));
  EXPECT_TRUE(session->wait_for_text("Unpublish"));
  EXPECT_EQ(service.posts("alpha")[0].status, "published");

  session->type(keys::F6);
  ASSERT_TRUE(session->wait_for_text("Unpublish \"First post\"?"));
  session->type("Y");
  ASSERT_TRUE(session->wait_for_text("\u25CB draft"));
  session->settle();
  EXPECT_EQ(service.posts("alpha")[0].status, "draft");
  EXPECT_EQ(post_requests(),
            (std::vector<std::string>{"PUT " + post_path(), "POST " + post_path("/publish"),
                                      "GET " + post_path(), "POST " + post_path("/unpublish"),
                                      "GET " + post_path()}));
  leave_and_quit(*session);
}

TEST_F(Editor, AnInvalidSearchPatternKeepsThePreviousOne) {
  auto session = open_post();
  ASSERT_TRUE(session);
  session->type(CTRL_F);
  ASSERT_TRUE(session->wait_for_text("Search:"));
  // Each typed character moves on to the next match: b, e, t and a end on the third line.
  session->type("beta");
  session->settle();
  ASSERT_TRUE(shows(*session, "Ln 3, Col 1")) << session->screen_text();
  // "beta(" does not compile: "beta" stays the pattern, so the typed parenthesis moves on
  // with it, and no message is shown.
  session->type("(");
  ASSERT_TRUE(session->wait_for_text("Search: beta("));
  ASSERT_TRUE(session->wait_for_text("Ln 1, Col 7"));
  session->type(keys::ENTER);
  ASSERT_TRUE(session->wait_for_text("Ln 3, Col 1"));
  session->type(keys::ESC);
  session->settle();
  EXPECT_FALSE(shows(*session, "Search:"));
  EXPECT_TRUE(shows(*session, "alpha beta"));
  EXPECT_FALSE(shows(*session, "modified"));
  leave_and_quit(*session);
}

TEST_F(Editor, LeavingWithUnsavedChangesDropsThem) {
  auto session = open_post();
  ASSERT_TRUE(session);
  session->type("lost ");
  ASSERT_TRUE(session->wait_for_text("modified"));
  session->type(keys::ESC);
  ASSERT_TRUE(session->wait_for_text("First post"));
  session->settle();
  EXPECT_FALSE(shows(*session, "words"));
  EXPECT_EQ(service.posts("alpha")[0].content, "<p>alpha beta</p>\n<p>beta gamma</p>\n");

  session->type(keys::ENTER);
  ASSERT_TRUE(session->wait_for_text("words"));
  EXPECT_TRUE(shows(*session, "alpha beta"));
  EXPECT_FALSE(shows(*session, "lost"));
  EXPECT_FALSE(shows(*session, "modified"));
  EXPECT_EQ(post_requests(), std::vector<std::string>{});
  leave_and_quit(*session);
}

// A post as another editor stored it: a pretty-printed button paragraph, highlighted
// code with a blank line, a tooltip holding one, and a last paragraph.
constexpr std::string_view WEB_EDITOR_HTML =
    "<p>\n  <a href=\"/signup\" class=\"btn\">\n    Click *me* [now]\n  </a>\n</p>\n"
    "<div class=\"highlight\"><pre><span class=\"k\">def</span> f():\n\n"
    "    <span class=\"k\">pass</span></pre></div>\n"
    "<p><span title=\"line one\n\nline three\">hover</span> me</p>\n"
    "<p>The end.</p>\n";

// Typing at the end of such a post and saving changes nothing but the typed words.
TEST_F(Editor, APostFromAnotherEditorComesBackWholeAfterTypingAtItsEnd) {
  api::Post imported = test_support::make_post({.title = "Imported"});
  imported.content = std::string(WEB_EDITOR_HTML);
  const std::uint64_t imported_id = service.add_post("alpha", imported).id;
  auto session = start();
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->wait_for_text("Imported"));
  session->type(keys::DOWN);
  session->type(keys::ENTER);
  ASSERT_TRUE(session->wait_for_text("words"));
  session->type(CTRL_END);
  session->type(" Really.");
  ASSERT_TRUE(session->wait_for_text("modified"));
  session->type(keys::F2);
  session->settle();
  EXPECT_EQ(session->screen_text().find("modified"), std::string::npos);

  const fake::RecordedRequest saved = service.last_request();
  EXPECT_EQ(saved.method + " " + saved.path,
            "PUT /api/v1/blogs/alpha/posts/" + std::to_string(imported_id));
  const std::string content = service.posts("alpha")[1].content.value_or("");
  std::string expected(WEB_EDITOR_HTML);
  expected.replace(expected.find("The end."), 8, "The end. Really.");
  EXPECT_EQ(markup::fixtures::normalized_tree(content), markup::fixtures::normalized_tree(expected))
      << content;
  leave_and_quit(*session);
}

}  // namespace
}  // namespace inkra::e2e
