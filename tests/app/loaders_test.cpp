/*
 * Checks the four loaders against a signed-in fake service, through the requests they send and the
 * App fields they fill. load_blogs fetches blogs page 1 and then, when the selected blog exists,
 * posts at app.page and tags from posts page 1. load_posts, load_tags and load_stats each send
 * nothing without a client or with a selection past the blog list. A failed request leaves the
 * fields it would have set as they were.
 */
#include "app/loaders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/flow_fixture.h"
#include "support/fake_service.h"
#include "support/record_builders.h"

namespace inkra::app {
namespace {

using namespace fixtures;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(Loaders, BlogsThenPostsAtThePageThenTagsFromPageOne) {
  SignedIn world;
  world.add_blog("alpha");
  world.add_blog("beta");
  world.add_post("alpha", "First");
  // Posts come from page 2, but tags always read page 1, so alpha gets two posts requests.
  world.app.page = 2;
  load_blogs(world.app);
  EXPECT_THAT(world.requests(),
              ElementsAre("GET /api/v1/blogs?page=1", "GET /api/v1/blogs/alpha/posts?page=2",
                          "GET /api/v1/blogs/alpha/posts?page=1"));
  ASSERT_EQ(world.app.blogs.size(), 2u);
  EXPECT_EQ(world.app.blogs[1].slug, "beta");
}

TEST(Loaders, AnEmptyBlogListLoadsNothingFurtherAndKeepsTheOldLists) {
  SignedIn world;
  world.app.blogs = {test_support::make_blog("old")};
  world.app.posts = {test_support::make_post({.title = "kept", .slug = "kept"})};
  world.app.tags = {api::Tag{1, "kept", "kept"}};
  // With no blogs the blog list is emptied, but posts and tags keep their old entries because no
  // blog is left to load them for.
  load_blogs(world.app);
  EXPECT_THAT(world.requests(), ElementsAre("GET /api/v1/blogs?page=1"));
  EXPECT_THAT(world.app.blogs, IsEmpty());
  EXPECT_EQ(world.app.posts.size(), 1u);
  EXPECT_EQ(world.app.tags.size(), 1u);
}

TEST(Loaders, NothingIsSentWithoutAClientOrASelectedBlog) {
  SignedIn world;
  world.add_blog("alpha");
  // Selection 2 points past the single blog. Only the blog list is requested, and the selection is
  // not pulled back.
  world.app.selected_blog = 2;
  load_blogs(world.app);  // one blog now, the selection still 2
  load_posts(world.app);
  load_tags(world.app);
  load_stats(world.app);
  EXPECT_THAT(world.requests(), ElementsAre("GET /api/v1/blogs?page=1"));
  EXPECT_EQ(world.app.selected_blog, 2u);

  world.service.clear_requests();
  world.app.selected_blog = 0;
  // Without a client nothing is sent at all, so posts stay empty and stats stays unset.
  world.app.client.reset();
  load_blogs(world.app);
  load_posts(world.app);
  load_tags(world.app);
  load_stats(world.app);
  EXPECT_THAT(world.requests(), IsEmpty());
  EXPECT_THAT(world.app.posts, IsEmpty());
  EXPECT_FALSE(world.app.stats);
}

TEST(Loaders, PostsReplaceTheListTheLastPageAndTheSelectionButNotThePage) {
  SignedIn world;
  // A page size of 1 with two posts gives last_page 2. Asking for page 3 returns no posts, and the
  // selection resets to 0 while page stays 3.
  world.service.set_page_size(1);
  world.app.blogs = {world.add_blog("alpha")};
  world.add_post("alpha", "One");
  world.add_post("alpha", "Two");
  world.app.page = 3;
  world.app.selected_post = 4;
  load_posts(world.app);
  EXPECT_THAT(world.requests(), ElementsAre("GET /api/v1/blogs/alpha/posts?page=3"));
  EXPECT_THAT(world.app.posts, IsEmpty());
  EXPECT_EQ(world.app.last_page, 2u);
  EXPECT_EQ(world.app.page, 3u);
  EXPECT_EQ(world.app.selected_post, 0u);
}

TEST(Loaders, TagsAreTheDistinctIdsOfPageOneFirstMetKept) {
  SignedIn world;
  world.app.blogs = {world.add_blog("alpha")};
  // Tags are collected from the page-1 posts in order and kept once per id, first seen winning. So
  // id 7 stays "Travel"/"travel", while ids 3 and 4 both stay although their name and slug match.
  // Page 5 is ignored, and selected_tag stays 6 even with three tags.
  world.add_post("alpha", "One", "draft", {{7, "Travel", "travel"}, {3, "Food", "food"}});
  world.add_post("alpha", "Two", "draft", {{7, "TRAVEL", "travel-2"}, {4, "Food", "food"}});
  world.app.page = 5;
  world.app.selected_tag = 6;
  load_tags(world.app);
  EXPECT_THAT(world.requests(), ElementsAre("GET /api/v1/blogs/alpha/posts?page=1"));
  EXPECT_THAT(world.app.tags,
              ElementsAre(api::Tag{7, "Travel", "travel"}, api::Tag{3, "Food", "food"},
                          api::Tag{4, "Food", "food"}));
  EXPECT_EQ(world.app.selected_tag, 6u);

  world.service.clear_requests();
  // With the blog list replaced by "plain", its one untagged post yields an empty tag list.
  world.app.blogs = {world.add_blog("plain")};
  world.add_post("plain", "Untagged");
  load_tags(world.app);
  EXPECT_THAT(world.app.tags, IsEmpty());
}

TEST(Loaders, StatisticsAreAskedForThePeriod) {
  SignedIn world;
  world.app.blogs = {world.add_blog("alpha")};
  api::BlogStatistics stats;
  stats.total_views = 42;
  // The fake service holds statistics per blog and period, and stats_period 7 becomes the period=7
  // query.
  world.service.set_statistics("alpha", 7, stats);
  world.app.stats_period = 7;
  load_stats(world.app);
  EXPECT_THAT(world.requests(), ElementsAre("GET /api/v1/blogs/alpha/statistics?period=7"));
  ASSERT_TRUE(world.app.stats);
  EXPECT_EQ(world.app.stats->total_views, 42u);
}

TEST(Loaders, AFailedRequestKeepsWhatWasThere) {
  SignedIn world;
  world.app.blogs = {world.add_blog("alpha")};
  world.app.posts = {test_support::make_post({.title = "kept", .slug = "kept"})};
  world.app.tags = {api::Tag{1, "kept", "kept"}};
  world.app.last_page = 4;
  world.app.selected_post = 0;
  const fake::ScriptedResponse broken{.status = 500, .body = "oops"};
  // Each loader gets its own scripted 500, so the four calls make four requests and change
  // nothing. stats stays unset, as it was.
  for (auto* load : {&load_blogs, &load_posts, &load_tags, &load_stats}) {
    world.service.script_next(broken);
    load(world.app);
  }
  EXPECT_EQ(world.requests().size(), 4u);
  EXPECT_EQ(world.app.blogs.size(), 1u);
  EXPECT_EQ(world.app.posts.size(), 1u);
  EXPECT_EQ(world.app.tags.size(), 1u);
  EXPECT_EQ(world.app.last_page, 4u);
  EXPECT_FALSE(world.app.stats);
}

}  // namespace
}  // namespace inkra::app
