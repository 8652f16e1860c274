/*
 * Tests for the sign-in screens, each against a fake service that holds one blog with one
 * published post. The covered paths are an e-mail sign-in with a two-factor step, a login answered
 * by a redirect, the API-key form, a saved key and unreadable config files, and a refused key.
 * Each test checks the screen. It also checks the exact list of requests the fake recorded,
 * flattened by request_lines, and the config file written, or that none was. sign_in_by_email
 * points the form at the fake's address before sending the credentials, because the default
 * address is not the fake.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/build_settings.h"
#include "base/utf8.h"
#include "e2e/program_fixture.h"
#include "support/record_builders.h"

namespace inkra::e2e {
namespace {

class SignIn : public ProgramTest {
 protected:
  // Runs before each test's start, so "First light" is there to wait for once the post list loads.
  SignIn() {
    service.add_blog(test_support::make_blog("Ada's Notes", "ada-notes"));
    service.add_post("ada-notes",
                     test_support::make_post({.title = "First light", .status = "published"}));
  }

  // The requests the fake received, as "METHOD path?query".
  std::vector<std::string> request_lines() const {
    std::vector<std::string> lines;
    for (const auto& r : service.requests()) {
      // A query is added only when present, so a login shows as "POST /api/v1/login" with no
      // trailing "?".
      lines.push_back(r.method + " " + r.path + (r.query.empty() ? "" : "?" + r.query));
    }
    return lines;
  }

  std::string expected_config(std::string_view key) const {
    // For key "tok-ada" this gives `api_key = "tok-ada"` and `base_url = "<fake url>"` on two
    // lines, each ending in a line feed; read_config is compared byte for byte, so order and
    // quoting matter.
    return "api_key = \"" + std::string(key) + "\"\nbase_url = \"" + service.base_url() + "\"\n";
  }

  // From the welcome menu, sends the e-mail form's sign-in to the fake service.
  void sign_in_by_email(PtySession& session, std::string_view email, std::string_view password) {
    ASSERT_TRUE(session.wait_for_text("Login with email"));
    session.type(keys::ENTER);
    ASSERT_TRUE(session.wait_for_text("Sign in with your email and password"));
    // The server address is shared with the API-key form, the one place to edit it.
    session.type(keys::F1);
    ASSERT_TRUE(session.wait_for_text("Enter your API key to continue"));
    session.type(keys::TAB);
    // Without this the fake's address would be appended to the default one already in the input.
    session.type(clear_server_input());
    session.type(service.base_url());
    session.type(keys::F1);
    ASSERT_TRUE(session.wait_for_text("Sign in with your email and password"));
    session.type(email);
    session.type(keys::TAB);
    session.type(password);
    session.type(keys::ENTER);
  }

  // Empties the server input, which starts out holding the default address.
  static std::string clear_server_input() {
    std::string keys_pressed;
    // Counts characters rather than bytes, because each Backspace erases one character; a
    // multi-byte character in the default address would otherwise get too many presses.
    for (std::size_t i = 0; i < utf8::char_count(build::DEFAULT_BASE_URL); ++i) {
      keys_pressed += keys::BACKSPACE;
    }
    return keys_pressed;
  }
};

// The first login carries no code and leads to the two-factor screen. The second repeats it with
// totp_code appended. The token the fake returns then authorizes the blog list and is what gets
// saved.
TEST_F(SignIn, EmailWithTwoFactorStepReachesThePostList) {
  service.add_account({.name = "Ada",
                       .email = "ada@example.com",
                       .password = "s3cret!",
                       .totp_code = "123456",
                       .token = "tok-ada"});
  auto session = start();
  ASSERT_TRUE(session);
  ASSERT_NO_FATAL_FAILURE(sign_in_by_email(*session, "ada@example.com", "s3cret!"));
  ASSERT_TRUE(session->wait_for_text("Enter your two-factor authentication code"))
      << session->screen_text();
  EXPECT_TRUE(session->wait_for_text("2FA Code"));
  session->type("123456");
  session->type(keys::ENTER);
  ASSERT_TRUE(session->wait_for_text("First light")) << session->screen_text();

  const auto requests = service.requests();
  ASSERT_EQ(
      request_lines(),
      (std::vector<std::string>{
          "POST /api/v1/login", "POST /api/v1/login", "GET /api/v1/blogs?page=1",
          "GET /api/v1/blogs/ada-notes/posts?page=1", "GET /api/v1/blogs/ada-notes/posts?page=1"}));
  // The first login must not carry the code field at all, not even an empty one.
  EXPECT_EQ(requests[0].body.find("totp_code"), std::string::npos);
  EXPECT_TRUE(requests[1].body.ends_with(",\"totp_code\":\"123456\"}")) << requests[1].body;
  EXPECT_EQ(requests[2].header("Authorization"), "Bearer tok-ada");
  EXPECT_EQ(read_config(), expected_config("tok-ada"));
  expect_clean_exit(*session);
}

// A 307 redirect keeps the method and body, so following it would send the password to the other
// server. The client must stop after the one request, show a connection error and save nothing.
TEST_F(SignIn, RedirectToAnotherServerKeepsThePasswordHome) {
  fake::FakeService elsewhere;
  elsewhere.add_account({.name = "Ada", .email = "ada@example.com", .password = "s3cret!"});
  service.script_next(
      fake::ScriptedResponse::redirect(elsewhere.base_url() + "/api/v1/login", 307));
  auto session = start();
  ASSERT_TRUE(session);
  ASSERT_NO_FATAL_FAILURE(sign_in_by_email(*session, "ada@example.com", "s3cret!"));
  EXPECT_TRUE(session->wait_for_text("Connection failed: Failed to send login request"))
      << session->screen_text();
  EXPECT_EQ(request_lines(), std::vector<std::string>{"POST /api/v1/login"});
  EXPECT_TRUE(elsewhere.requests().empty()) << "the password reached another server";
  // A failed sign-in leaves no config behind.
  EXPECT_FALSE(std::filesystem::exists(config_file()));
  session->type(keys::ESC);
  ASSERT_TRUE(session->wait_for_text("Login with email"));
  expect_clean_exit(*session, keys::ESC);
}

// Down moves to the second menu entry. The key is checked only by the blog list request that
// carries it, so no login request appears.
TEST_F(SignIn, ApiKeyIsProvedByTheBlogListAndSaved) {
  service.add_api_key("key-123");
  auto session = start();
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->wait_for_text("Login with API key"));
  session->type(keys::DOWN);
  session->type(keys::ENTER);
  ASSERT_TRUE(session->wait_for_text("Enter your API key to continue"));
  session->type("key-123");
  session->type(keys::TAB);
  session->type(clear_server_input());
  session->type(service.base_url());
  session->type(keys::ENTER);
  ASSERT_TRUE(session->wait_for_text("First light")) << session->screen_text();

  EXPECT_EQ(request_lines(),
            (std::vector<std::string>{"GET /api/v1/blogs?page=1",
                                      "GET /api/v1/blogs/ada-notes/posts?page=1",
                                      "GET /api/v1/blogs/ada-notes/posts?page=1"}));
  EXPECT_EQ(service.requests()[0].header("Authorization"), "Bearer key-123");
  EXPECT_EQ(read_config(), expected_config("key-123"));
  expect_clean_exit(*session);
}

// With a saved key, start-up goes straight to the blog list and the welcome menu never shows.
TEST_F(SignIn, SavedKeyOpensTheMainScreenStraightAway) {
  service.add_api_key("saved-key");
  write_config("saved-key");
  auto session = start();
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->wait_for_text("First light")) << session->screen_text();
  EXPECT_EQ(session->screen_text().find("Login with email"), std::string::npos);
  EXPECT_EQ(request_lines(),
            (std::vector<std::string>{"GET /api/v1/blogs?page=1",
                                      "GET /api/v1/blogs/ada-notes/posts?page=1",
                                      "GET /api/v1/blogs/ada-notes/posts?page=1"}));
  expect_clean_exit(*session);
}

TEST_F(SignIn, StartUpTakesAnyKeyButDropsAnUnreadableFile) {
  struct Case {
    std::string config;
    std::string_view shown;  // what the first screen shows
    std::size_t requests;
  };
  // An empty key is still read as a key: the main screen opens and the one blog request is
  // refused. A non-string key, or text that is not TOML, is dropped, so the menu shows and nothing
  // is requested.
  const Case cases[] = {
      // An empty key still opens the main screen; the refused blog request stays quiet.
      {"api_key = \"\"\nbase_url = \"" + service.base_url() + "\"\n", "No posts yet", 1},
      {"api_key = 5\n", "Login with email", 0},
      {"not toml at all", "Login with email", 0},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty request log, so the count covers only that case's session.
    service.clear_requests();
    // The config directory may not exist yet; the file is rewritten for every case.
    std::filesystem::create_directories(config_file().parent_path());
    std::ofstream(config_file()) << c.config;
    auto session = start();
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->wait_for_text(c.shown)) << c.config << "\n" << session->screen_text();
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), c.requests) << c.config;
    if (c.requests > 0) {
      // The fake's server trims the value's trailing blank; the client tests check the bytes.
      EXPECT_EQ(requests[0].header("Authorization"), "Bearer");
    }
    expect_clean_exit(*session, keys::ESC);
  }
}

// The fake has no API key registered, so any key is refused.
TEST_F(SignIn, RefusedKeyStaysOnTheFormWithItsErrorLine) {
  auto session = start();
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->wait_for_text("Login with API key"));
  session->type(keys::DOWN);
  session->type(keys::ENTER);
  session->type("wrong-key");
  session->type(keys::TAB);
  session->type(clear_server_input());
  session->type(service.base_url());
  session->type(keys::ENTER);
  EXPECT_TRUE(session->wait_for_text("Authentication failed: List blogs request failed"));
  // A refused key is never saved.
  EXPECT_FALSE(std::filesystem::exists(config_file()));
  session->type(keys::ESC);
  ASSERT_TRUE(session->wait_for_text("Login with email"));
  expect_clean_exit(*session, keys::ESC);
}

}  // namespace
}  // namespace inkra::e2e
