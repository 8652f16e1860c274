/*
 * Scenarios for the program's main screen against the fake service: paging through posts,
 * switching and creating blogs, deleting a post after a confirmation, and showing a blog name that
 * holds a line feed. Each scenario starts signed in and seeds its own blogs and posts before
 * `start()`. It drives the program with keys, then checks the screen and the requests the fake
 * service recorded. Per-page GET counts show which key presses fetched a page and which did
 * nothing. Every scenario ends by expecting a clean exit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/program_fixture.h"
#include "support/record_builders.h"

namespace inkra::e2e {
namespace {

// Only the sign-in is shared; each scenario adds its blogs and posts before it starts the program.
class MainScreen : public ProgramTest {
 protected:
  MainScreen() { start_signed_in(); }

  // Adds one post per title to `blog`, in the order given.
  void add_posts(std::string_view blog, const std::vector<std::string>& titles) {
    for (const auto& title : titles) {
      service.add_post(blog, test_support::make_post({.title = title}));
    }
  }

  // How many requests so far were `method` on `path` with `query`.
  std::size_t count(std::string_view method, std::string_view path,
                    std::string_view query = "") const {
    const auto all = service.requests();
    // Method, path and query must all match exactly, so the default empty query counts only
    // requests sent without one.
    return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [&](const auto& r) {
      return r.method == method && r.path == path && r.query == query;
    }));
  }
};

TEST_F(MainScreen, PagesThroughThePosts) {
  service.add_blog(test_support::make_blog("Alpha", "alpha"));
  // Five posts at two per page make three pages: "one"/"two", "three"/"four", then "five".
  service.set_page_size(2);
  add_posts("alpha", {"Post one", "Post two", "Post three", "Post four", "Post five"});
  auto session = start();
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->wait_for_text("Post one"));
  session->type(keys::LEFT);  // page 1 already: nothing is asked
  session->type(keys::RIGHT);
  ASSERT_TRUE(session->wait_for_text("Post three"));
  // The first RIGHT asks for page 2 exactly once.
  EXPECT_EQ(count("GET", "/api/v1/blogs/alpha/posts", "page=2"), 1u);
  session->type(keys::RIGHT);
  ASSERT_TRUE(session->wait_for_text("Post five"));
  session->type(keys::RIGHT);  // the last page: nothing is asked
  session->type(keys::LEFT);
  ASSERT_TRUE(session->wait_for_text("Post three"));
  session->settle();
  // The LEFT from page 3 asks for page 2 again, which gives it two requests; the LEFT on page 1
  // and the RIGHT on the last page add none.
  EXPECT_EQ(count("GET", "/api/v1/blogs/alpha/posts", "page=1"), 2u);
  EXPECT_EQ(count("GET", "/api/v1/blogs/alpha/posts", "page=2"), 2u);
  EXPECT_EQ(count("GET", "/api/v1/blogs/alpha/posts", "page=3"), 1u);
  expect_clean_exit(*session);
}

TEST_F(MainScreen, SwitchesAndCreatesBlogs) {
  service.add_blog(test_support::make_blog("Alpha", "alpha"));
  service.add_blog(test_support::make_blog("Beta", "beta"));
  add_posts("alpha", {"Alpha post"});
  add_posts("beta", {"Beta post"});
  auto session = start();
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->wait_for_text("Alpha post"));

  session->type(keys::F4);
  ASSERT_TRUE(session->wait_for_text("Select Blog"));
  session->type(keys::DOWN);
  session->type(keys::ENTER);
  ASSERT_TRUE(session->wait_for_text("Beta post"));
  // Choosing Beta in the selector leads to two requests for its first page.
  EXPECT_EQ(count("GET", "/api/v1/blogs/beta/posts", "page=1"), 2u);

  session->type(keys::F9);
  ASSERT_TRUE(session->wait_for_text("New Blog"));
  // The slug expected below is the name lowercased, with spaces turned into hyphens and the "!"
  // dropped.
  session->type("My New Blog!");
  session->type(keys::ENTER);
  session->settle();
  const auto all = service.requests();
  // Nothing earlier in this scenario sends a POST, so the first POST found is the blog creation.
  const auto post =
      std::find_if(all.begin(), all.end(), [](const auto& r) { return r.method == "POST"; });
  ASSERT_NE(post, all.end());
  EXPECT_EQ(post->path, "/api/v1/blogs");
  EXPECT_EQ(post->body, R"({"name":"My New Blog!","slug":"my-new-blog"})");
  // The new blog's first page is asked for twice, as with Beta above.
  EXPECT_EQ(count("GET", "/api/v1/blogs/my-new-blog/posts", "page=1"), 2u);
  // Alpha, Beta and the new blog.
  EXPECT_EQ(service.blogs().size(), 3u);
  expect_clean_exit(*session);
}

TEST_F(MainScreen, DeletesAPostThroughTheConfirmDialog) {
  service.add_blog(test_support::make_blog("Alpha", "alpha"));
  add_posts("alpha", {"Keep me", "Remove me"});
  auto session = start();
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->wait_for_text("Remove me"));
  // DOWN selects "Remove me", the second post; the DELETE path below expects it to have id 2.
  session->type(keys::DOWN);
  session->type(keys::F8);
  ASSERT_TRUE(session->wait_for_text("Confirm"));
  EXPECT_TRUE(session->wait_for_text("Delete"));
  session->type("n");  // declined: nothing is sent
  session->settle();
  EXPECT_EQ(count("DELETE", "/api/v1/blogs/alpha/posts/2"), 0u);
  session->type(keys::F8);
  ASSERT_TRUE(session->wait_for_text("Confirm"));
  session->type("y");
  // `settle` lets the request and the redraw arrive before the checks read them.
  session->settle();
  EXPECT_EQ(count("DELETE", "/api/v1/blogs/alpha/posts/2"), 1u);
  EXPECT_EQ(session->screen_text().find("Remove me"), std::string::npos);
  EXPECT_NE(session->screen_text().find("Keep me"), std::string::npos);
  ASSERT_EQ(service.posts("alpha").size(), 1u);
  expect_clean_exit(*session);
}

// A line feed in a blog's name shows as U+FFFD wherever the name stands: the header, the
// post list's title and the blog selector each keep it on the name's own row.
TEST_F(MainScreen, KeepsABlogNameWithALineFeedOnItsRow) {
  service.add_blog(test_support::make_blog("Travel\nNotes", "travel"));
  service.add_blog(test_support::make_blog("Second", "second"));
  add_posts("travel", {"First trip"});
  auto session = start();
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->wait_for_text("First trip"));
  session->type(keys::F4);
  ASSERT_TRUE(session->wait_for_text("Select Blog"));
  session->settle();
  std::vector<std::string> rows_with_the_name;
  // Rows 0 to 29 cover the 30-row screen that `start()` opens by default.
  for (int row = 0; row < 30; ++row) {
    if (session->row(row).find("Notes") != std::string::npos) {
      rows_with_the_name.push_back(session->row(row));
    }
  }
  // Top to bottom, the three rows are the header, the post list's title and the selector line.
  ASSERT_EQ(rows_with_the_name.size(), 3u) << session->screen_text();
  EXPECT_NE(rows_with_the_name[0].find("Travel\uFFFDNotes \u25BE"), std::string::npos);
  EXPECT_NE(rows_with_the_name[1].find("Posts  Travel\uFFFDNotes"), std::string::npos);
  EXPECT_NE(rows_with_the_name[2].find("\u25B8 Travel\uFFFDNotes"), std::string::npos);
  session->type(keys::ESC);
  session->settle();
  expect_clean_exit(*session);
}

}  // namespace
}  // namespace inkra::e2e
