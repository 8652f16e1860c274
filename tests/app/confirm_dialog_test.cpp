/*
 * Exercises the delete-confirmation dialog through key presses against a signed-in fake service.
 * DeleteDialog builds a blog with two posts, selects the second, opens the dialog with F8 and then
 * clears the recorded requests, so each check sees only what the dialog itself sends. The table
 * test builds a fresh DeleteDialog for every key, because a closing key removes the dialog the
 * next case would need.
 */
#include "app/confirm_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/flow_fixture.h"
#include "app/loaders.h"
#include "support/fake_service.h"

namespace inkra::app {
namespace {

using namespace fixtures;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using tui::KeyKind;

// The main screen of a blog with two posts, the second selected, and the delete dialog
// open for it.
class DeleteDialog {
 public:
  DeleteDialog() {
    world.add_blog("alpha");
    world.add_post("alpha", "Keep");
    doomed = world.add_post("alpha", "Doomed");
    load_blogs(world.app);
    world.app.selected_post = 1;
    // F8 opens the dialog on the selected post, the second one. Clearing the requests afterwards
    // drops the ones load_blogs made.
    press(world.app, fn(8));
    world.service.clear_requests();
  }

  state::App& app() { return world.app; }
  std::string delete_request() const {
    // doomed holds the post as stored by the fake service, so its id matches the path the dialog
    // deletes.
    return "DELETE /api/v1/blogs/alpha/posts/" + std::to_string(doomed.id);
  }

  SignedIn world;
  api::Post doomed;
};

// Combines the gtest base with DeleteDialog, so TEST_F bodies reach world and app() directly.
class ConfirmDelete : public ::testing::Test, public DeleteDialog {};

TEST(ConfirmKeys, OnlyYesNoAndEscAct) {
  struct Case {
    tui::KeyCode code;
    bool closes;
    bool deletes;
  };
  // Only n, N and Esc close without sending anything. y closes, sends the DELETE and reloads posts
  // page 1. Every other key leaves the dialog open and the app untouched.
  const Case cases[] = {
      {ch(U'q'), false, false},
      {key(KeyKind::Enter), false, false},
      {fn(5), false, false},
      {key(KeyKind::Tab), false, false},
      {ch(U'n'), true, false},
      {ch(U'N'), true, false},
      {key(KeyKind::Esc), true, false},
      {ch(U'y'), true, true},
  };
  for (const Case& c : cases) {
    DeleteDialog dialog;
    state::App& app = dialog.app();
    press(app, c.code);
    // Character cases share one kind, so the streamed kind only tells the non-character cases
    // apart.
    EXPECT_EQ(app.confirm.has_value(), !c.closes) << static_cast<int>(c.code.kind);
    EXPECT_TRUE(app.running);
    EXPECT_EQ(app.tab, state::MainTab::Posts);
    if (c.deletes) {
      EXPECT_THAT(dialog.world.requests(),
                  ElementsAre(dialog.delete_request(), "GET /api/v1/blogs/alpha/posts?page=1"));
      EXPECT_EQ(app.posts.size(), 1u);
      // After the second of two posts is deleted, the selection ends at 0, the only index left.
      EXPECT_EQ(app.selected_post, 0u);
    } else {
      EXPECT_THAT(dialog.world.requests(), IsEmpty());
      EXPECT_EQ(app.posts.size(), 2u);
    }
  }
}

TEST_F(ConfirmDelete, CapitalYAlsoConfirmsWhateverTheScreen) {
  app().screen = state::Screen::Welcome;
  // The dialog answers even though the screen is set to Welcome, and a shifted Y confirms just as
  // y does.
  press(app(), ch(U'Y'), tui::Modifiers::Shift);
  EXPECT_FALSE(app().confirm);
  EXPECT_EQ(world.requests().front(), delete_request());
}

TEST_F(ConfirmDelete, WithoutAClientOrBlogTheDialogClosesAndNothingIsSent) {
  // Selected blog 3 lies past the only blog, so y closes the dialog without a request. F8 then
  // reopens it, the client is removed, and y again closes it with nothing sent.
  app().selected_blog = 3;
  press(app(), ch(U'y'));
  EXPECT_FALSE(app().confirm);

  press(app(), fn(8));
  app().client.reset();
  press(app(), ch(U'y'));
  EXPECT_FALSE(app().confirm);
  EXPECT_THAT(world.requests(), IsEmpty());
}

TEST_F(ConfirmDelete, AFailedDeleteLeavesTheListAndTheSelection) {
  // The scripted 500 fails the DELETE. No reload follows it, and the app list, the selection and
  // the stored posts all still hold two posts.
  world.service.script_next({.status = 500, .body = "oops"});
  press(app(), ch(U'y'));
  EXPECT_THAT(world.requests(), ElementsAre(delete_request()));
  EXPECT_EQ(app().posts.size(), 2u);
  EXPECT_EQ(app().selected_post, 1u);
  EXPECT_EQ(world.service.posts("alpha").size(), 2u);
}

}  // namespace
}  // namespace inkra::app
