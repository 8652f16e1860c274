/*
 * Drives the post editor through key presses against a fake service holding one blog and a post
 * whose content is two lines. The fixture opens that post with open_post_in_editor and clears the
 * requests, so each test sees only the requests its own keys cause. The tests cover which keys the
 * post-info form and the help page swallow, which keys reach the text area, saving and refreshing
 * with F2 and F5, the publish confirmation on F6, and leaving with F10 or Esc. Several tests
 * reopen the post partway through to reset the text area between steps or cases.
 */
#include "app/editor_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/flow_fixture.h"
#include "app/loaders.h"
#include "app/make_app.h"
#include "app/post_editing.h"
#include "support/record_builders.h"

namespace inkra::app {
namespace {

using namespace fixtures;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using tui::KeyKind;
using tui::Modifiers;

// The editor open on post "Draft" of blog "alpha", its text "one two" and "three".
class EditorKeys : public ::testing::Test {
 protected:
  EditorKeys() {
    world.add_blog("alpha");
    // The title and slug are both "Draft", which the F6 test expects to see back as the stored
    // title.
    api::Post draft = test_support::make_post({.title = "Draft", .slug = "Draft"});
    draft.content = "one two\nthree";
    // add_post returns the post as stored, with the id the service assigned. post_path and the
    // confirm checks rely on that id.
    post = world.service.add_post("alpha", draft);
    load_blogs(world.app);
    open_post_in_editor(world.app, post);
    world.service.clear_requests();
  }

  state::App& app() { return world.app; }
  std::string post_path() const { return "/api/v1/blogs/alpha/posts/" + std::to_string(post.id); }

  SignedIn world;
  api::Post post;
};

TEST_F(EditorKeys, PostInfoFormEditsTheFocusedFieldAndWraps) {
  // The form opens on the title field, which is field 0. é is typed as one code point, and a
  // single Backspace removes all of it, giving "Draftq". Editing is therefore by character, not by
  // byte.
  press(app(), fn(1));
  ASSERT_TRUE(app().show_post_info);
  type(app(), "q\u00E9");
  EXPECT_EQ(app().post_title, "Draftq\u00E9");
  EXPECT_TRUE(app().modified);
  press(app(), key(KeyKind::Backspace));
  EXPECT_EQ(app().post_title, "Draftq");

  // BackTab from field 0 wraps to field 3, which holds the tags. Control+x still types x into that
  // field, and Tab from 3 wraps back to 0. Down, Down, Up then goes 0→1→2→1.
  press(app(), key(KeyKind::BackTab));
  EXPECT_EQ(app().post_field, 3u);
  press(app(), ch(U'x'), Modifiers::Control);
  EXPECT_EQ(app().post_tags, "x");
  press(app(), key(KeyKind::Tab));
  EXPECT_EQ(app().post_field, 0u);
  press(app(), key(KeyKind::Down));
  press(app(), key(KeyKind::Down));
  press(app(), key(KeyKind::Up));
  EXPECT_EQ(app().post_field, 1u);

  app().post_slug.clear();
  // Backspace on an empty slug leaves it empty.
  press(app(), key(KeyKind::Backspace));
  EXPECT_EQ(app().post_slug, "");

  // While the form is open, F2, F12, Left and Delete do nothing: nothing is saved, the help page
  // stays shut and the text is unchanged.
  for (const tui::KeyCode other : {fn(2), fn(12), key(KeyKind::Left), key(KeyKind::Delete)}) {
    press(app(), other);
  }
  EXPECT_TRUE(app().show_post_info);
  EXPECT_FALSE(app().show_help);
  EXPECT_THAT(world.requests(), IsEmpty());
  EXPECT_THAT(app().text_area.lines(), ElementsAre("one two", "three"));
}

TEST_F(EditorKeys, PostInfoFormClosesWithEnterEscOrF1AndKeepsTheTexts) {
  // Every closing key keeps the "!" just typed, so three rounds leave "Draft!!!" in the title.
  for (const tui::KeyCode closing : {key(KeyKind::Enter), key(KeyKind::Esc), fn(1)}) {
    press(app(), fn(1));
    type(app(), "!");
    press(app(), closing);
    EXPECT_FALSE(app().show_post_info);
    EXPECT_EQ(app().screen, state::Screen::Editor);
  }
  EXPECT_EQ(app().post_title, "Draft!!!");
  // F1 reopens on the field last focused.
  press(app(), fn(1));
  // Tab moves focus to field 1 before Esc closes the form, and that is the field F1 shows again.
  press(app(), key(KeyKind::Tab));
  press(app(), key(KeyKind::Esc));
  press(app(), fn(1));
  EXPECT_EQ(app().post_field, 1u);
}

TEST_F(EditorKeys, HelpPageTakesEveryKeyAndClosesWithF12QOrEsc) {
  for (const tui::KeyCode closing : {fn(12), ch(U'q'), key(KeyKind::Esc)}) {
    press(app(), fn(12));
    ASSERT_TRUE(app().show_help);
    // While help is open, a, Enter, F2 and F10 neither edit, save nor leave the editor.
    for (const tui::KeyCode ignored : {ch(U'a'), key(KeyKind::Enter), fn(2), fn(10)}) {
      press(app(), ignored);
    }
    EXPECT_TRUE(app().show_help);
    EXPECT_FALSE(app().modified);
    press(app(), closing);
    EXPECT_FALSE(app().show_help);
  }
  EXPECT_EQ(app().screen, state::Screen::Editor);
  EXPECT_THAT(app().text_area.lines(), ElementsAre("one two", "three"));
  EXPECT_THAT(world.requests(), IsEmpty());
}

TEST_F(EditorKeys, KeysWithoutAnOverlayReachTheTextAreaAndMarkItModified) {
  struct Case {
    tui::KeyCode code;
    Modifiers modifiers;
    std::vector<std::string> lines;
  };
  // Keys with no editor binding still count as edits: PageDown, F3, Right and Control+Shift+F set
  // modified while the lines stay the same, and Control+Shift+F does not open the search bar.
  // Opening the post puts the cursor at the start, so a is inserted before "one" and Enter splits
  // off an empty first line.
  const Case cases[] = {
      {key(KeyKind::PageDown), Modifiers::None, {"one two", "three"}},
      {fn(3), Modifiers::None, {"one two", "three"}},
      {key(KeyKind::Right), Modifiers::None, {"one two", "three"}},
      {ch(U'F'), Modifiers::Control | Modifiers::Shift, {"one two", "three"}},
      {ch(U'a'), Modifiers::None, {"aone two", "three"}},
      {key(KeyKind::Enter), Modifiers::None, {"", "one two", "three"}},
  };
  for (const Case& c : cases) {
    // Reopening the stored post restores its text and cursor, so each case starts from the same
    // content.
    open_post_in_editor(app(), post);
    press(app(), c.code, c.modifiers);
    EXPECT_TRUE(app().modified) << static_cast<int>(c.code.kind);
    EXPECT_EQ(app().text_area.lines(), c.lines) << static_cast<int>(c.code.kind);
    EXPECT_FALSE(app().show_search);
  }
  EXPECT_THAT(world.requests(), IsEmpty());
}

TEST_F(EditorKeys, ControlFOpensAnEmptySearchBarAndKeepsThePattern) {
  app().search_query = "old";
  app().search_cursor = 2;
  ASSERT_TRUE(app().text_area.set_search_pattern("two"));
  press(app(), ch(U'f'), Modifiers::Control);
  EXPECT_TRUE(app().show_search);
  EXPECT_EQ(app().search_query, "");
  EXPECT_EQ(app().search_cursor, 0u);
  // The pattern stays until the bar changes it.
  EXPECT_TRUE(app().text_area.search_forward());
  EXPECT_EQ(app().text_area.cursor(), (textarea::Cursor{0, 4}));
  EXPECT_FALSE(app().modified);
}

TEST_F(EditorKeys, F2SavesAndF5RefreshesOnlyTheStoredPost) {
  // The new title plus a typed x are saved with a single PUT. Afterwards modified is cleared and
  // current_post carries the new title.
  app().post_title = "Renamed";
  press(app(), ch(U'x'));
  press(app(), fn(2));
  EXPECT_THAT(world.requests(), ElementsAre("PUT " + post_path()));
  EXPECT_FALSE(app().modified);
  EXPECT_EQ(app().current_post->title, "Renamed");

  // Publishing through the client changes the stored status without the editor knowing. F5's GET
  // brings "published" into current_post, but keeps the edited text "xyone two" and the modified
  // flag.
  ASSERT_TRUE(app().client->publish_post("alpha", post.id));
  press(app(), ch(U'y'));
  world.service.clear_requests();
  press(app(), fn(5));
  EXPECT_THAT(world.requests(), ElementsAre("GET " + post_path()));
  EXPECT_EQ(app().current_post->status, "published");
  EXPECT_TRUE(app().modified);
  EXPECT_THAT(app().text_area.lines(), ElementsAre("xyone two", "three"));

  // A failed refresh leaves current_post as the last good refresh left it.
  world.service.script_next({.status = 500, .body = "down"});
  press(app(), fn(5));
  EXPECT_EQ(app().current_post->status, "published");
}

TEST_F(EditorKeys, F5AndF6DoNothingForANewPostAndNeverReachTheTextArea) {
  // With nullopt the editor holds a new post, so F5 and F6 send nothing, open no dialog and leave
  // modified unset. Once F2 saves the post, F6 asks to publish it under its new id.
  open_post_in_editor(app(), std::nullopt);
  press(app(), fn(5));
  press(app(), fn(6));
  EXPECT_FALSE(app().confirm);
  EXPECT_FALSE(app().modified);
  EXPECT_THAT(world.requests(), IsEmpty());

  app().post_title = "Fresh";
  press(app(), fn(2));
  ASSERT_TRUE(app().current_post);
  press(app(), fn(6));
  ASSERT_TRUE(app().confirm);
  EXPECT_EQ(app().confirm->kind, state::ConfirmAction::Kind::Publish);
  EXPECT_EQ(app().confirm->post_id, app().current_post->id);
}

TEST_F(EditorKeys, F6AsksByTheExactStatusWithTheStoredTitle) {
  struct Case {
    const char* status;
    state::ConfirmAction::Kind kind;
  };
  // The status match is exact and case-sensitive: only "published" gives Unpublish, while
  // "Published" and "draft" give Publish. The dialog shows the stored title "Draft", not the
  // edited post_title.
  const Case cases[] = {
      {"published", state::ConfirmAction::Kind::Unpublish},
      {"Published", state::ConfirmAction::Kind::Publish},
      {"draft", state::ConfirmAction::Kind::Publish},
  };
  for (const Case& c : cases) {
    app().current_post->status = c.status;
    app().post_title = "Edited";
    press(app(), fn(6));
    EXPECT_EQ(app().confirm, (state::ConfirmAction{c.kind, post.id, "Draft"})) << c.status;
    // Resetting confirm lets the next F6 open a fresh dialog.
    app().confirm.reset();
  }
  EXPECT_THAT(world.requests(), IsEmpty());
}

TEST_F(EditorKeys, F10AndEscLeaveWithoutSavingAndReloadThePosts) {
  // Leaving returns to Main, clears current_post and reloads posts page 1. The unsaved text and
  // the modified flag stay in the app, and the service copy keeps the original content.
  for (const tui::KeyCode leaving : {fn(10), key(KeyKind::Esc)}) {
    open_post_in_editor(app(), post);
    press(app(), ch(U'z'));
    world.service.clear_requests();
    press(app(), leaving);
    EXPECT_EQ(app().screen, state::Screen::Main);
    EXPECT_FALSE(app().current_post);
    EXPECT_TRUE(app().modified);
    EXPECT_THAT(app().text_area.lines(), ElementsAre("zone two", "three"));
    EXPECT_THAT(world.requests(), ElementsAre("GET /api/v1/blogs/alpha/posts?page=1"));
  }
  EXPECT_EQ(world.service.posts("alpha")[0].content, "one two\nthree");
  // The changes are gone once another post is opened.
  press(app(), key(KeyKind::Enter));
  EXPECT_THAT(app().text_area.lines(), ElementsAre("one two", "three"));
  EXPECT_FALSE(app().modified);
}

TEST_F(EditorKeys, MainScreenOpensTheSelectedPostOrANewOne) {
  // F3 opens the selected post even from the Tags tab, and F2 on the Posts tab opens a new post
  // with no current_post. Enter on the Tags tab stays on Main.
  press(app(), fn(10));
  app().tab = state::MainTab::Tags;
  press(app(), fn(3));
  EXPECT_EQ(app().screen, state::Screen::Editor);
  EXPECT_EQ(app().current_post->id, post.id);

  press(app(), fn(10));
  app().tab = state::MainTab::Posts;
  press(app(), fn(2));
  EXPECT_EQ(app().screen, state::Screen::Editor);
  EXPECT_FALSE(app().current_post);

  press(app(), fn(10));
  app().tab = state::MainTab::Tags;
  press(app(), key(KeyKind::Enter));
  EXPECT_EQ(app().screen, state::Screen::Main);
}

}  // namespace
}  // namespace inkra::app
