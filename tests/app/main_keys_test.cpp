/*
 * Presses keys on the main screen of a signed-in world and checks both the App state and the
 * request lines that the fake service logged. The MainScreen fixture gives blog alpha three posts
 * shown one per page and gives beta one post. It loads alpha's first page, then clears the log so
 * each test sees only what its own keys sent. Tests that loop over cases clear the log again for
 * each case.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/flow_fixture.h"
#include "app/loaders.h"
#include "support/fake_service.h"

namespace inkra::app {
namespace {

using namespace fixtures;
using state::MainTab;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using tui::KeyKind;

// Two blogs; the first has three posts shown one per page, the second one post.
class MainScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    world.app.blogs = {world.add_blog("alpha"), world.add_blog("beta")};
    // first keeps the tagged "First" post, so its id can be checked in the publish requests and in
    // the delete confirmation.
    first = world.add_post("alpha", "First", "published", {{7, "Travel", "travel"}});
    world.add_post("alpha", "Second");
    world.add_post("alpha", "Third");
    world.add_post("beta", "Other");
    // A page size of one, set before the load, gives last_page 3 with only "First" on page 1.
    world.service.set_page_size(1);
    refresh_posts_and_tags(world.app);
    world.service.clear_requests();
  }

  state::App& app() { return world.app; }
  std::vector<std::string> requests() const { return world.requests(); }

  SignedIn world;
  api::Post first;
};

TEST_F(MainScreen, PageKeysAskForTheNextPageWithinTheRange) {
  ASSERT_EQ(app().last_page, 3u);
  // Left on page 1 and Right on page 3 send nothing, so the log holds exactly pages 2, 3 and 2.
  // Each load replaces posts with that page's one post.
  press(app(), key(KeyKind::Left));
  EXPECT_THAT(requests(), IsEmpty());

  press(app(), key(KeyKind::Right));
  press(app(), key(KeyKind::Right));
  EXPECT_EQ(app().page, 3u);
  press(app(), key(KeyKind::Right));
  EXPECT_EQ(app().page, 3u);
  press(app(), key(KeyKind::Left));
  EXPECT_THAT(requests(), ElementsAre("GET /api/v1/blogs/alpha/posts?page=2",
                                      "GET /api/v1/blogs/alpha/posts?page=3",
                                      "GET /api/v1/blogs/alpha/posts?page=2"));
  EXPECT_EQ(app().page, 2u);
  ASSERT_EQ(app().posts.size(), 1u);
  EXPECT_EQ(app().posts[0].title, "Second");
}

TEST_F(MainScreen, PageKeysDoNothingOffThePostsTab) {
  app().tab = MainTab::Tags;
  press(app(), key(KeyKind::Right));
  EXPECT_EQ(app().page, 1u);
  EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(MainScreen, UpAndDownClampToTheListOfTheTab) {
  // Setup loaded one post, so resizing gives Down a second index to reach. Up at 0 and Down at the
  // last index both stay put.
  app().posts.resize(2);
  press(app(), key(KeyKind::Up));
  EXPECT_EQ(app().selected_post, 0u);
  press(app(), key(KeyKind::Down));
  press(app(), key(KeyKind::Down));
  EXPECT_EQ(app().selected_post, 1u);

  app().tab = MainTab::Tags;
  app().tags.clear();
  // An empty tag list keeps selected_tag at 0 and leaves selected_post alone.
  press(app(), key(KeyKind::Down));
  EXPECT_EQ(app().selected_tag, 0u);
  EXPECT_EQ(app().selected_post, 1u);

  app().tab = MainTab::Posts;
  app().posts.clear();
  app().selected_post = 0;
  // With no posts, Down stays at 0 and Enter opens no editor.
  press(app(), key(KeyKind::Down));
  press(app(), key(KeyKind::Enter));
  EXPECT_EQ(app().selected_post, 0u);
  EXPECT_EQ(app().screen, state::Screen::Main);
}

TEST_F(MainScreen, TabAndNumberKeysSwitchTabsAndOnlyStatsLoads) {
  struct Case {
    MainTab from;
    tui::KeyCode code;
    MainTab to;
    bool loads_stats;
  };
  // Only arriving on Stats sends a request, even when already on Stats, and it uses the default
  // period 30.
  const Case cases[] = {
      {MainTab::Posts, key(KeyKind::Tab), MainTab::Tags, false},
      {MainTab::Tags, key(KeyKind::Tab), MainTab::Stats, true},
      {MainTab::Stats, key(KeyKind::Tab), MainTab::Posts, false},
      {MainTab::Stats, ch(U'1'), MainTab::Posts, false},
      {MainTab::Posts, ch(U'2'), MainTab::Tags, false},
      {MainTab::Posts, ch(U'3'), MainTab::Stats, true},
      {MainTab::Stats, ch(U'3'), MainTab::Stats, true},
  };
  for (const Case& c : cases) {
    world.service.clear_requests();
    app().tab = c.from;
    press(app(), c.code);
    EXPECT_EQ(app().tab, c.to);
    if (c.loads_stats) {
      EXPECT_THAT(requests(), ElementsAre("GET /api/v1/blogs/alpha/statistics?period=30"));
    } else {
      EXPECT_THAT(requests(), IsEmpty());
    }
  }
}

TEST_F(MainScreen, F5ReloadsWhatTheTabShows) {
  // The Tags tab reloads the same first page of posts as the Posts tab.
  const std::pair<MainTab, const char*> cases[] = {
      {MainTab::Posts, "GET /api/v1/blogs/alpha/posts?page=1"},
      {MainTab::Tags, "GET /api/v1/blogs/alpha/posts?page=1"},
      {MainTab::Stats, "GET /api/v1/blogs/alpha/statistics?period=30"},
  };
  for (const auto& [tab, request] : cases) {
    world.service.clear_requests();
    app().tab = tab;
    press(app(), fn(5));
    EXPECT_THAT(requests(), ElementsAre(request));
  }
}

TEST_F(MainScreen, F3OnStatsCyclesThePeriodAndLoadsEachTime) {
  app().tab = MainTab::Stats;
  // Starting from the default 30, F3 runs through 90, 1, 7 and back to 30, loading each one.
  for (const std::uint32_t period : {90u, 1u, 7u, 30u}) {
    world.service.clear_requests();
    press(app(), fn(3));
    EXPECT_EQ(app().stats_period, period);
    EXPECT_THAT(requests(),
                ElementsAre("GET /api/v1/blogs/alpha/statistics?period=" + std::to_string(period)));
  }
  // 14 lies outside the cycle, and F3 moves it to 1.
  app().stats_period = 14;
  press(app(), fn(3));
  EXPECT_EQ(app().stats_period, 1u);
}

TEST_F(MainScreen, F6PublishesOrUnpublishesByTheExactStatusThenReloads) {
  struct Case {
    const char* status;
    const char* action;
  };
  // The status is compared as written: only "published" unpublishes, so "Published" is published
  // like a draft. A reload of page 1 follows either action.
  const Case cases[] = {{"published", "unpublish"}, {"Published", "publish"}, {"draft", "publish"}};
  for (const Case& c : cases) {
    world.service.clear_requests();
    app().posts[0].status = c.status;
    press(app(), fn(6));
    const std::string path = "/api/v1/blogs/alpha/posts/" + std::to_string(first.id) + "/";
    EXPECT_THAT(requests(),
                ElementsAre("POST " + path + c.action, "GET /api/v1/blogs/alpha/posts?page=1"))
        << c.status;
  }
}

TEST_F(MainScreen, F6SendsNothingWithoutItsPostAndDropsAFailure) {
  // The scripted 500 refuses the publish, and the reload that follows a success is skipped.
  world.service.script_next({.status = 500, .body = "oops"});
  press(app(), fn(6));
  EXPECT_EQ(requests().size(), 1u);  // the refused publish, and no reload

  world.service.clear_requests();
  // After this, no post can be found: on the Tags tab, at a post index past the list, and at a
  // blog index past both blogs.
  app().tab = MainTab::Tags;
  press(app(), fn(6));
  app().tab = MainTab::Posts;
  app().selected_post = 5;
  press(app(), fn(6));
  app().selected_post = 0;
  app().selected_blog = 9;
  press(app(), fn(6));
  EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(MainScreen, EditorKeysOpenPostsOnlyOnTheTabsThatHaveThem) {
  struct Case {
    MainTab tab;
    tui::KeyCode code;
    std::optional<std::string> opened_title;  // none: the main screen stays
  };
  // F2 opens an empty new post and Enter opens the selected post, each only on Posts. F3 opens the
  // selected post from Posts or Tags, because on Stats it cycles the period instead.
  const Case cases[] = {
      {MainTab::Posts, fn(2), ""},
      {MainTab::Tags, fn(2), std::nullopt},
      {MainTab::Stats, fn(2), std::nullopt},
      {MainTab::Posts, key(KeyKind::Enter), "First"},
      {MainTab::Tags, key(KeyKind::Enter), std::nullopt},
      {MainTab::Posts, fn(3), "First"},
      {MainTab::Tags, fn(3), "First"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "tab " << static_cast<int>(c.tab) << ", key kind "
                 << static_cast<int>(c.code.kind) << " number " << static_cast<int>(c.code.number));
    // Reset each round because an earlier case may have opened the editor; "unchanged" shows that
    // nothing was opened.
    app().screen = state::Screen::Main;
    app().post_title = "unchanged";
    app().tab = c.tab;
    press(app(), c.code);
    if (c.opened_title) {
      EXPECT_EQ(app().screen, state::Screen::Editor);
      EXPECT_EQ(app().post_title, *c.opened_title);
    } else {
      EXPECT_EQ(app().screen, state::Screen::Main);
      EXPECT_EQ(app().post_title, "unchanged");
    }
  }
}

TEST_F(MainScreen, F8AsksToDeleteTheSelectedPostOnEveryTab) {
  for (const MainTab tab : {MainTab::Posts, MainTab::Tags, MainTab::Stats}) {
    app().confirm.reset();
    app().tab = tab;
    press(app(), fn(8));
    // F8 only asks: the confirmation names the selected post, and nothing is sent.
    EXPECT_EQ(app().confirm, (state::ConfirmAction{.kind = state::ConfirmAction::Kind::Delete,
                                                   .post_id = first.id,
                                                   .title = "First"}));
  }
  app().confirm.reset();
  app().posts.clear();
  press(app(), fn(8));
  EXPECT_FALSE(app().confirm);
  EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(MainScreen, LowerQAndEscQuitOtherKeysDoNot) {
  // None of these keys stops the app, and neither does Control-c below.
  for (const tui::KeyCode code :
       {ch(U'Q'), ch(U'x'), key(KeyKind::BackTab), key(KeyKind::Backspace), fn(1), fn(7), fn(10),
        key(KeyKind::Other)}) {
    press(app(), code);
  }
  press(app(), ch(U'c'), tui::Modifiers::Control);
  EXPECT_TRUE(app().running);
  EXPECT_THAT(requests(), IsEmpty());

  press(app(), ch(U'q'));
  EXPECT_FALSE(app().running);
  app().running = true;
  press(app(), key(KeyKind::Esc));
  EXPECT_FALSE(app().running);
}

TEST_F(MainScreen, BlogSelectorEscKeepsTheMoveEnterLoadsTheChoice) {
  // Two Downs reach index 1, the last blog. The selector takes q and F9, so the app keeps running
  // and no new-blog dialog opens.
  press(app(), fn(4));
  ASSERT_TRUE(app().show_blog_selector);
  press(app(), key(KeyKind::Down));
  press(app(), key(KeyKind::Down));
  press(app(), ch(U'q'));
  press(app(), fn(9));
  EXPECT_TRUE(app().running);
  EXPECT_FALSE(app().show_new_blog);
  // Esc keeps the moved index but loads nothing, so alpha's posts remain.
  press(app(), key(KeyKind::Esc));
  EXPECT_FALSE(app().show_blog_selector);
  EXPECT_EQ(app().selected_blog, 1u);
  EXPECT_EQ(app().posts[0].title, "First");
  EXPECT_THAT(requests(), IsEmpty());

  press(app(), fn(4));
  // From the kept index 1, Up twice stops at 0 and Down returns to 1. Enter then loads beta, and
  // beta's first page is logged twice.
  press(app(), key(KeyKind::Up));
  press(app(), key(KeyKind::Up));
  press(app(), key(KeyKind::Down));
  press(app(), key(KeyKind::Enter));
  EXPECT_FALSE(app().show_blog_selector);
  EXPECT_THAT(requests(), ElementsAre("GET /api/v1/blogs/beta/posts?page=1",
                                      "GET /api/v1/blogs/beta/posts?page=1"));
  EXPECT_EQ(app().posts[0].title, "Other");
}

TEST_F(MainScreen, BlogSelectorDownStaysAtZeroWithNoBlogs) {
  // With no blogs the index cannot move, and Enter has nothing to load.
  app().blogs.clear();
  press(app(), fn(4));
  press(app(), key(KeyKind::Down));
  EXPECT_EQ(app().selected_blog, 0u);
  press(app(), key(KeyKind::Enter));
  EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(MainScreen, NewBlogIsCreatedWithTheNameAndItsSlugThenSelectedAndLoaded) {
  // Page 2 shows that the new blog's posts load at the current page, not at page 1.
  app().page = 2;
  press(app(), fn(9));
  ASSERT_TRUE(app().show_new_blog);
  // After the Backspace erases the x, the name reads "Über Café!". F4 inside the dialog opens no
  // selector.
  type(app(), "Über Cafx");
  press(app(), key(KeyKind::Backspace));
  type(app(), "é!");
  press(app(), fn(4));
  EXPECT_FALSE(app().show_blog_selector);
  press(app(), key(KeyKind::Enter));

  const std::vector<fake::RecordedRequest> sent = world.service.requests();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].method + " " + sent[0].path, "POST /api/v1/blogs");
  // The slug is the name lower-cased, with blanks turned into hyphens and "!" dropped, and
  // non-ASCII letters are kept. The posts path percent-encodes the slug's UTF-8 bytes.
  EXPECT_EQ(sent[0].body, R"({"name":"Über Café!","slug":"über-café"})");
  EXPECT_EQ(sent[1].path, "/api/v1/blogs/%C3%BCber-caf%C3%A9/posts");
  EXPECT_EQ(sent[1].query, "page=2");
  // The new blog is appended and selected, and the dialog closes empty.
  ASSERT_EQ(app().blogs.size(), 3u);
  EXPECT_EQ(app().blogs[2].name, "Über Café!");
  EXPECT_EQ(app().selected_blog, 2u);
  EXPECT_EQ(app().page, 2u);
  EXPECT_FALSE(app().show_new_blog);
  EXPECT_EQ(app().new_blog_name, "");
}

TEST_F(MainScreen, NewBlogWithAnEmptySlugIsStillRequested) {
  press(app(), fn(9));
  // No character of "!!!" reaches the slug, yet the create request still goes out. Only one
  // request is logged, so nothing is loaded after the refusal.
  type(app(), "!!!");
  press(app(), key(KeyKind::Enter));
  ASSERT_EQ(world.service.requests().size(), 1u);
  EXPECT_EQ(world.service.last_request().body, R"({"name":"!!!","slug":""})");
  // The refusal is dropped: the dialog closes, the list and selection stay.
  EXPECT_FALSE(app().show_new_blog);
  EXPECT_EQ(app().new_blog_name, "");
  EXPECT_EQ(app().blogs.size(), 2u);
  EXPECT_EQ(app().selected_blog, 0u);
}

TEST_F(MainScreen, NewBlogEnterNeedsANameAndSendsNothingWithoutAClient) {
  press(app(), fn(9));
  // An empty name keeps the dialog open and sends nothing.
  press(app(), key(KeyKind::Enter));
  EXPECT_TRUE(app().show_new_blog);

  app().client.reset();
  // q is typed into the name rather than quitting. Without a client, Enter still closes and
  // empties the dialog but sends nothing.
  type(app(), "q");
  EXPECT_TRUE(app().running);
  press(app(), key(KeyKind::Enter));
  EXPECT_FALSE(app().show_new_blog);
  EXPECT_EQ(app().new_blog_name, "");
  EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(MainScreen, NewBlogEscEmptiesTheDialog) {
  press(app(), fn(9));
  type(app(), "Draft name");
  // The slug is set directly to show that Esc empties it along with the name, and Esc closes only
  // the dialog.
  app().new_blog_slug = "draft";
  press(app(), key(KeyKind::Esc));
  EXPECT_FALSE(app().show_new_blog);
  EXPECT_EQ(app().new_blog_name, "");
  EXPECT_EQ(app().new_blog_slug, "");
  EXPECT_TRUE(app().running);
}

}  // namespace
}  // namespace inkra::app
