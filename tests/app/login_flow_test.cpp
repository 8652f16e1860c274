/*
 * Exercises the Login screen against the fake service with a private config folder. Each test
 * checks what sign-in sends, where it leaves the app and whether config.toml is written. Email
 * sign-in posts to /api/v1/login and may ask for a two-factor code, while API-key sign-in proves
 * the key by listing blogs. Success saves the config, opens Main and loads blogs, posts and tags.
 * Failure keeps the form, sets an error line and writes no file. The form helpers set the mode,
 * focus the submit button and fill the fields, so Enter submits.
 */
#include "app/login_flow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/flow_fixture.h"
#include "app/make_app.h"
#include "support/fake_service.h"
#include "support/record_builders.h"

namespace inkra::app {
namespace {

using namespace fixtures;
using state::FormField;
using state::LoginMode;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using tui::KeyKind;

// The Login screen pointed at the fake service.
class SignInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.screen = state::Screen::Login;
    app.server = service.base_url();
  }

  void email_form(std::string email, std::string password) {
    app.login_mode = LoginMode::Email;
    app.focus = FormField::SignInButton;
    app.email = std::move(email);
    app.password = std::move(password);
  }

  void api_key_form(std::string api_key) {
    app.login_mode = LoginMode::ApiKey;
    app.focus = FormField::LoginButton;
    app.api_key = std::move(api_key);
  }

  std::vector<std::string> requests() const { return request_lines(service); }

  // home is declared first, so XDG_CONFIG_HOME already points at the temporary folder while
  // service and app are built, and it is restored only after both are destroyed.
  ConfigHome home;
  fake::FakeService service;
  state::App app = make_app();
};

TEST_F(SignInTest, TwoFactorStepAsksForTheCodeThenSendsItLast) {
  service.add_blog(test_support::make_blog("alpha"));
  const std::string token = service.add_account(
      {.name = "Ada", .email = "ada@example.com", .password = "secret", .totp_code = "123456"});
  email_form("ada@example.com", "secret");
  // The first reply turns on needs_2fa and moves focus to the code field, with no error. The code
  // typed beforehand is not in the body.
  app.totp_code = "999";  // typed before a code was asked for: not sent
  press(app, key(KeyKind::Enter));
  EXPECT_TRUE(app.needs_2fa);
  EXPECT_EQ(app.focus, FormField::TotpCode);
  EXPECT_FALSE(app.error);
  EXPECT_EQ(app.screen, state::Screen::Login);
  EXPECT_THAT(service.last_request().body, Not(HasSubstr("totp_code")));

  // An empty code is not sent either, so the second login also lacks totp_code and needs_2fa stays
  // on.
  app.totp_code.clear();
  press(app, key(KeyKind::Enter));  // the form is filled, so Enter works from the code field
  EXPECT_THAT(service.last_request().body, Not(HasSubstr("totp_code")));
  EXPECT_TRUE(app.needs_2fa);

  // Only the third login carries the code, as the last member. The returned token becomes the
  // client's key and is written to the config, while the api_key field stays empty. needs_2fa is
  // still true after success.
  type(app, "123456");
  press(app, key(KeyKind::Enter));
  const std::string body = service.requests().at(2).body;
  EXPECT_THAT(body, StartsWith(R"({"email":"ada@example.com","password":"secret","device_name":)"));
  EXPECT_THAT(body, ::testing::EndsWith(R"(,"totp_code":"123456"})"));
  EXPECT_EQ(app.screen, state::Screen::Main);
  EXPECT_TRUE(app.needs_2fa);
  ASSERT_TRUE(app.client);
  EXPECT_EQ(app.client->api_key(), token);
  EXPECT_EQ(app.api_key, "");
  EXPECT_THAT(home.config_text().value_or(""), HasSubstr(token));
  ASSERT_EQ(app.blogs.size(), 1u);
  // Three logins are followed by the usual load, which asks for posts page 1 twice, once for posts
  // and once for tags.
  EXPECT_THAT(requests(),
              ElementsAre("POST /api/v1/login", "POST /api/v1/login", "POST /api/v1/login",
                          "GET /api/v1/blogs?page=1", "GET /api/v1/blogs/alpha/posts?page=1",
                          "GET /api/v1/blogs/alpha/posts?page=1"));
}

TEST_F(SignInTest, EmailErrorLinesLeaveTheFormAsTyped) {
  struct Case {
    const char* name;
    std::optional<fake::ScriptedResponse> answer;
    bool unreachable;
    const char* error;
  };
  // Each failure has its own line. With no account the wrong password is refused. An empty server
  // makes sending fail. A token that is not a string fails parsing. An HTML 502 gets the generic
  // line. A 401 with an empty message sets an empty error rather than none.
  const Case cases[] = {
      {"wrong password", std::nullopt, false, "Invalid credentials."},
      {"service unreachable", std::nullopt, true,
       "Connection failed: Failed to send login request"},
      {"success that does not read",
       fake::ScriptedResponse{.status = 200, .body = R"({"token":1})"}, false,
       "Connection failed: Failed to parse login response"},
      {"server error page",
       fake::ScriptedResponse{
           .status = 502, .body = "<html>Bad gateway</html>", .content_type = "text/html"},
       false, "Login failed"},
      {"empty refusal", fake::ScriptedResponse{.status = 401, .body = R"({"message":""})"}, false,
       ""},
  };
  for (const Case& c : cases) {
    email_form("ada@example.com", "wrong");
    app.server = c.unreachable ? "" : service.base_url();
    if (c.answer) service.script_next(*c.answer);
    press(app, key(KeyKind::Enter));
    EXPECT_EQ(app.error, std::optional<std::string>(c.error)) << c.name;
    EXPECT_EQ(app.screen, state::Screen::Login) << c.name;
    EXPECT_FALSE(app.client) << c.name;
    EXPECT_EQ(app.email, "ada@example.com") << c.name;
    EXPECT_EQ(app.password, "wrong") << c.name;
    EXPECT_FALSE(home.config_text()) << c.name;
  }
}

TEST_F(SignInTest, ApiKeyIsProvedWithTheBlogListAndSavedAsTyped) {
  service.add_blog(test_support::make_blog("alpha"));
  service.add_api_key("typed-key");
  api_key_form("typed-key");
  // The trailing slash is kept as typed, both in the client's base_url and in the saved config.
  // The old error is cleared on success.
  app.server = service.base_url() + "/";
  app.error = "old";
  press(app, key(KeyKind::Enter));
  EXPECT_FALSE(app.error);
  EXPECT_EQ(app.screen, state::Screen::Main);
  ASSERT_TRUE(app.client);
  EXPECT_EQ(app.client->base_url(), service.base_url() + "/");
  ASSERT_EQ(app.blogs.size(), 1u);
  // After the blog list that proves the key, posts page 1 is asked for twice, once for posts and
  // once for tags.
  EXPECT_THAT(requests(),
              ElementsAre("GET /api/v1/blogs?page=1", "GET /api/v1/blogs/alpha/posts?page=1",
                          "GET /api/v1/blogs/alpha/posts?page=1"));
  const std::string saved = home.config_text().value_or("");
  EXPECT_THAT(saved, HasSubstr("typed-key"));
  EXPECT_THAT(saved, HasSubstr(service.base_url() + "/\""));
}

TEST_F(SignInTest, ApiKeyOfAnAccountWithoutBlogsAsksForNothingMore) {
  service.add_api_key("k");
  api_key_form("k");
  // An account with no blogs sends only the blog list request and still reaches Main.
  press(app, key(KeyKind::Enter));
  EXPECT_EQ(app.screen, state::Screen::Main);
  EXPECT_THAT(app.blogs, IsEmpty());
  EXPECT_THAT(requests(), ElementsAre("GET /api/v1/blogs?page=1"));
}

TEST_F(SignInTest, ApiKeyErrorLines) {
  struct Case {
    const char* name;
    const char* api_key;
    bool empty_server;
    std::size_t requests;
    const char* error;
  };
  // A refused key fails the list request. A key holding a control byte cannot go in a header, so
  // client creation fails before any request. An empty server makes sending fail. None of these
  // opens Main, sets a client or writes the config.
  const Case cases[] = {
      {"refused key", "nobody", false, 1, "Authentication failed: List blogs request failed"},
      {"key no header can carry", "bad\x01key", false, 0,
       "Failed to create client: Invalid API key for header"},
      {"empty server", "nobody", true, 0,
       "Authentication failed: Failed to send list blogs request"},
  };
  for (const Case& c : cases) {
    // Clearing the requests first makes the expected count per case.
    service.clear_requests();
    api_key_form(c.api_key);
    app.server = c.empty_server ? "" : service.base_url();
    press(app, key(KeyKind::Enter));
    EXPECT_EQ(app.error, std::optional<std::string>(c.error)) << c.name;
    EXPECT_EQ(requests().size(), c.requests) << c.name;
    EXPECT_EQ(app.screen, state::Screen::Login) << c.name;
    EXPECT_FALSE(app.client) << c.name;
    EXPECT_FALSE(home.config_text()) << c.name;
  }
}

TEST_F(SignInTest, AKeyNoClientCanCarryStillOpensTheMainScreenWithoutAClient) {
  // A login token that cannot go in a header still lets sign-in save the config and open Main. No
  // client exists, though, so no blogs are requested.
  service.add_account(
      {.name = "Ada", .email = "ada@example.com", .password = "secret", .token = "bad\x01token"});
  email_form("ada@example.com", "secret");
  press(app, key(KeyKind::Enter));
  EXPECT_FALSE(app.error);
  EXPECT_EQ(app.screen, state::Screen::Main);
  EXPECT_FALSE(app.client);
  EXPECT_TRUE(home.config_text());
  EXPECT_THAT(requests(), ElementsAre("POST /api/v1/login"));
}

TEST_F(SignInTest, AFailedSaveLeavesNoTraceOfTheSignIn) {
  service.add_account({.name = "Ada", .email = "ada@example.com", .password = "secret"});
  service.add_api_key("typed-key");
  // The blocked folder makes saving fail in both modes even though login itself succeeds. The app
  // stays on Login with no client and no blogs, and the error starts with the save failure.
  home.block_config_dir();
  for (const LoginMode mode : {LoginMode::Email, LoginMode::ApiKey}) {
    if (mode == LoginMode::Email) {
      email_form("ada@example.com", "secret");
    } else {
      api_key_form("typed-key");
    }
    press(app, key(KeyKind::Enter));
    ASSERT_TRUE(app.error);
    EXPECT_THAT(*app.error,
                StartsWith("Login OK but failed to save config: Failed to create config dir: "));
    EXPECT_EQ(app.screen, state::Screen::Login);
    EXPECT_FALSE(app.client);
    EXPECT_THAT(app.blogs, IsEmpty());
  }
}

}  // namespace
}  // namespace inkra::app
