#include <gtest/gtest.h>

#include "e2e/program_fixture.h"
#include "support/release_fake.h"

namespace inkra::e2e {
namespace {

using UpdateNotice = ProgramTest;

TEST_F(UpdateNotice, BackgroundCheckShowsTheLatestVersionInTheFooter) {
  testing::ReleaseFake releases;
  releases.answer("/repos/palmetrex/inkra-cli/releases/latest",
                  {.body = testing::release_json({"vv0.2.0", {}})});
  extra_environment["INKRA_TEST_RELEASE_API_URL"] = releases.url();
  service.add_api_key("key");
  write_config("key");
  service.add_blog(make_blog("Alpha", "alpha"));
  service.add_post("alpha", make_post("First post"));

  auto session = start();
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->wait_for_text("First post"));
  ASSERT_TRUE(session->wait_for_text(" v0.2.0 available "));
  const auto notice = session->find(" v0.2.0 available ");
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->first, 29);
  const auto requests = releases.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].header("Authorization"), std::nullopt);
  expect_clean_exit(*session);
}

}  // namespace
}  // namespace inkra::e2e
