/*
 * Tests check_for_update, which returns the latest release's version as a notice only when it
 * differs from the running one. Each test registers an answer on the fake release source from
 * UpdateFixture, runs the check and compares the optional result. Any failure must end in no
 * notice rather than an error.
 */
#include "update/update_check.h"

#include <gtest/gtest.h>

#include "support/scoped_environment.h"
#include "update/update_fixture.h"

namespace inkra::update {
namespace {

class UpdateCheck : public UpdateFixture {
 protected:
  static constexpr const char* LATEST_PATH = "/repos/palmetrex/inkra-cli/releases/latest";
};

// Every leading 'v' is stripped and the rest is compared as text with the running 0.1.10. An equal
// string gives no notice; anything else gives the stripped tag, so the older 0.1.9, a pre-release
// and a bare "v" (empty notice) all count as new. A control byte comes back as U+FFFD.
TEST_F(UpdateCheck, ComparesTheTagWithoutLeadingVsAsText) {
  struct Case {
    const char* tag;
    std::optional<std::string> notice;
  };
  const Case cases[] = {
      {"v0.1.10", std::nullopt},
      {"0.1.10", std::nullopt},
      {"vvv0.1.10", std::nullopt},
      {"0.1.9", "0.1.9"},
      {"v0.1.9", "0.1.9"},
      {"vv0.2.0", "0.2.0"},
      {"v", ""},
      {"0.1.10-rc.1", "0.1.10-rc.1"},
      {"nightly", "nightly"},
      {"v0.1.11\x1b[2J", "0.1.11\uFFFD[2J"},
  };
  for (const Case& c : cases) {
    fake_.answer(LATEST_PATH, {.body = test_support::release_json({c.tag, {}})});
    EXPECT_EQ(check_for_update(settings_), c.notice) << c.tag;
  }
  // Only the last request is checked: it must use the latest-release path, name the running
  // version in its User-Agent and carry no Authorization header.
  const auto requests = fake_.requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().path, LATEST_PATH);
  EXPECT_EQ(requests.back().header("User-Agent"), "inkra-self-update/0.1.10");
  EXPECT_EQ(requests.back().header("Authorization"), std::nullopt);
}

TEST_F(UpdateCheck, AnyFailureGivesNoNotice) {
  const test_support::FakeAnswer answers[] = {
      {.status = 404, .body = R"({"message":"Not Found"})"},
      {.status = 500, .body = test_support::release_json({"v0.2.0", {}})},
      {.body = "not json"},
      {.body = R"({"name":"no tag"})"},
  };
  for (const auto& answer : answers) {
    fake_.answer(LATEST_PATH, answer);
    EXPECT_EQ(check_for_update(settings_), std::nullopt) << answer.body;
  }
  // A refused connection on a closed loopback port and an empty API address also give no notice.
  settings_.api_url = "http://127.0.0.1:" + std::to_string(test_support::closed_loopback_port());
  EXPECT_EQ(check_for_update(settings_), std::nullopt);
  settings_.api_url.clear();
  EXPECT_EQ(check_for_update(settings_), std::nullopt);
}

TEST_F(UpdateCheck, SilentSourceGivesNoNoticeOnceALimitPasses) {
  using Mode = test_support::SilentListener::Mode;
  // Short limits keep the test fast, since a source that stalls or never connects must be dropped
  // within about a second.
  settings_.limits = {.connect = std::chrono::milliseconds(500),
                      .min_bytes_per_second = 1,
                      .stall = std::chrono::seconds(1)};
  for (const Mode mode : {Mode::Stalls, Mode::NeverConnects}) {
    SCOPED_TRACE(mode == Mode::Stalls ? "stalls" : "never connects");
    const test_support::SilentListener silent(mode);
    settings_.api_url = silent.url();
    EXPECT_EQ(check_for_update(settings_), std::nullopt);
  }
}

TEST_F(UpdateCheck, TestingBuildTakesTheReleaseAddressFromTheEnvironment) {
  fake_.answer(LATEST_PATH, {.body = test_support::release_json({"v0.1.42", {}})});
  test_support::ScopedEnvironment environment;
  environment.set("INKRA_TEST_RELEASE_API_URL", fake_.url());
  // The overload without settings takes the address from INKRA_TEST_RELEASE_API_URL; the single
  // request seen by the fake shows that address was used.
  const auto notice = check_for_update();
  EXPECT_EQ(notice, "0.1.42");
  EXPECT_EQ(fake_.requests().size(), 1u);
}

}  // namespace
}  // namespace inkra::update
