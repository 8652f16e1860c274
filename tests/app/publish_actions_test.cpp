/*
 * Tests the confirm dialog that publishes or unpublishes the post open in the editor.
 * PublishingEditor signs in, adds one post to blog "alpha", opens it, types an unsaved change and
 * presses F6. Each test answers the dialog and then checks three things: the order of the recorded
 * requests, and the post's status and content afterwards.
 */
#include "app/publish_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/flow_fixture.h"
#include "app/loaders.h"
#include "app/post_editing.h"

namespace inkra::app {
namespace {

using namespace fixtures;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The editor open on a post of blog "alpha" with an unsaved change, the confirm dialog
// open from F6.
class PublishingEditor {
 public:
  void open(std::string_view status) {
    world.add_blog("alpha");
    post = world.add_post("alpha", "Post", status);
    load_blogs(world.app);
    open_post_in_editor(world.app, post);
    type(world.app, "new ");
    press(world.app, fn(6));
    // Requests are cleared last, so that only the requests sent by answering the dialog are
    // recorded, not those from loading blogs and opening the post.
    world.service.clear_requests();
  }

  state::App& app() { return world.app; }
  // Builds the service path of the fixture's post. For example, a post with id 3 and the suffix
  // "/publish" gives "/api/v1/blogs/alpha/posts/3/publish".
  std::string path(std::string_view suffix = "") const {
    return "/api/v1/blogs/alpha/posts/" + std::to_string(post.id) + std::string(suffix);
  }

  SignedIn world;
  api::Post post;
};

// The test fixture is also the editor, so TEST_F bodies call open, app and path directly.
class ConfirmPublishing : public ::testing::Test, public PublishingEditor {};

TEST_F(ConfirmPublishing, PublishSavesThenPublishesThenFetches) {
  open("draft");
  ASSERT_EQ(app().confirm->kind, state::ConfirmAction::Kind::Publish);
  press(app(), ch(U'y'));
  EXPECT_FALSE(app().confirm);
  EXPECT_THAT(world.requests(),
              ElementsAre("PUT " + path(), "POST " + path("/publish"), "GET " + path()));
  // The fetched post carries the saved text in the form the service returns it. modified clears
  // because the save succeeded.
  EXPECT_EQ(app().current_post->status, "published");
  EXPECT_EQ(app().current_post->content, "<p>new</p>\n");
  EXPECT_FALSE(app().modified);
  EXPECT_EQ(app().screen, state::Screen::Editor);
}

TEST_F(ConfirmPublishing, AFailedSaveStillPublishesWhatTheServiceHas) {
  open("draft");
  // Only the save fails. The publish still goes out, so the service publishes its old, empty
  // content, and the editor keeps the typed text unsaved.
  world.service.script("PUT", path(), {.status = 500, .body = "down"});
  press(app(), ch(U'y'));
  EXPECT_THAT(world.requests(),
              ElementsAre("PUT " + path(), "POST " + path("/publish"), "GET " + path()));
  EXPECT_EQ(app().current_post->status, "published");
  EXPECT_EQ(world.service.posts("alpha")[0].content, std::nullopt);
  EXPECT_TRUE(app().modified);
  EXPECT_THAT(app().text_area.lines(), ElementsAre("new "));
}

TEST_F(ConfirmPublishing, FailuresAfterTheSaveLeaveThePostAsSaved) {
  struct Case {
    const char* failing;
    std::vector<std::string> requests;
  };
  // A failing POST stops before the fetch, while a failing fetch comes after the publish. Either
  // way the status stays "draft", but the content is the saved one because the PUT succeeded.
  for (const Case& c : {Case{"POST", {"PUT", "POST"}}, Case{"GET", {"PUT", "POST", "GET"}}}) {
    SCOPED_TRACE(c.failing);
    // Each case needs its own world so that one case's scripted failure and recorded requests
    // never reach the next.
    PublishingEditor fixture;
    fixture.open("draft");
    const std::string failing_path =
        std::string(c.failing) == "POST" ? fixture.path("/publish") : fixture.path();
    fixture.world.service.script(c.failing, failing_path, {.status = 500, .body = "down"});
    press(fixture.app(), ch(U'y'));
    std::vector<std::string> methods;
    for (const fake::RecordedRequest& r : fixture.world.service.requests()) {
      methods.push_back(r.method);
    }
    EXPECT_EQ(methods, c.requests);
    EXPECT_EQ(fixture.app().current_post->status, "draft");
    EXPECT_EQ(fixture.app().current_post->content, "<p>new</p>\n");
  }
}

TEST_F(ConfirmPublishing, UnpublishSendsNoSave) {
  open("published");
  ASSERT_EQ(app().confirm->kind, state::ConfirmAction::Kind::Unpublish);
  // Unpublishing skips the save, so the unsaved edit stays and modified stays true. A capital Y
  // also confirms.
  press(app(), ch(U'Y'));
  EXPECT_THAT(world.requests(), ElementsAre("POST " + path("/unpublish"), "GET " + path()));
  EXPECT_EQ(app().current_post->status, "draft");
  EXPECT_TRUE(app().modified);
}

TEST_F(ConfirmPublishing, WithoutAClientOrBlogTheDialogClosesAndNothingIsSent) {
  open("draft");
  // Index 5 is past the one loaded blog, so no blog can be found.
  app().selected_blog = 5;
  press(app(), ch(U'y'));
  EXPECT_FALSE(app().confirm);
  // F6 reopens the dialog, and this time the client is dropped before confirming.
  press(app(), fn(6));
  app().client.reset();
  press(app(), ch(U'y'));
  EXPECT_FALSE(app().confirm);
  EXPECT_THAT(world.requests(), IsEmpty());
  EXPECT_EQ(app().current_post->status, "draft");
}

}  // namespace
}  // namespace inkra::app
