#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "e2e/program_fixture.h"
#include "support/record_builders.h"
#include "support/release_fake.h"

namespace inkra::e2e {
namespace {

class UpdateNotice : public ProgramTest {
 protected:
  // Starts signed in on a blog with one post, the background check asking `release_url`.
  std::unique_ptr<PtySession> start_on_a_post(const std::string& release_url) {
    extra_environment["INKRA_TEST_RELEASE_API_URL"] = release_url;
    start_signed_in();
    service.add_blog(test_support::make_blog("Alpha", "alpha"));
    service.add_post("alpha", test_support::make_post({.title = "First post"}));
    auto session = start();
    if (session) {
      EXPECT_TRUE(session->wait_for_text("First post"));
    }
    return session;
  }
};

TEST_F(UpdateNotice, BackgroundCheckShowsTheLatestVersionInTheFooter) {
  test_support::ReleaseFake releases;
  releases.answer("/repos/palmetrex/inkra-cli/releases/latest",
                  {.body = test_support::release_json({"vv0.2.0", {}})});
  auto session = start_on_a_post(releases.url());
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->wait_for_text(" v0.2.0 available "));
  const auto notice = session->find(" v0.2.0 available ");
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->first, 29);
  const auto requests = releases.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].header("Authorization"), std::nullopt);
  expect_clean_exit(*session);
}

TEST_F(UpdateNotice, QuitEndsTheProcessWhileTheCheckStillWaits) {
  // Its stall limit is the shipped one, far beyond the wait below, so only not waiting
  // for the check lets the process end in time.
  const test_support::SilentListener silent(test_support::SilentListener::Mode::Stalls);
  auto session = start_on_a_post(silent.url());
  ASSERT_TRUE(session);
  session->type("q");
  EXPECT_EQ(session->wait_exit(std::chrono::seconds(10)), 0);
  EXPECT_FALSE(session->alternate_screen());
  EXPECT_TRUE(session->cursor_visible());
  EXPECT_TRUE(session->terminal_cooked());
  EXPECT_NE(session->output().find("Write, publish, done."), std::string::npos);
}

}  // namespace
}  // namespace inkra::e2e
