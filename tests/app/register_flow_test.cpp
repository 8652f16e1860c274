/*
 * Tests attempt_register against a fake service, inside a ConfigHome whose config text the tests
 * read back. The fixture puts the app on the login screen in register mode, with a complete form
 * pointing at the fake service. A success must send the register request, save the new key, sign
 * in and load blogs. Every refusal or failure must leave one error line, no client, and the form
 * as typed.
 */
#include "app/register_flow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/flow_fixture.h"
#include "app/make_app.h"
#include "support/fake_service.h"

namespace inkra::app {
namespace {

using namespace fixtures;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class RegisterTest : public ::testing::Test {
 protected:
  // Both password fields start equal, so each test changes only the field it is about before
  // calling attempt_register.
  void SetUp() override {
    app.screen = state::Screen::Login;
    app.login_mode = state::LoginMode::Register;
    app.focus = state::FormField::CreateAccountButton;
    app.server = service.base_url();
    app.name = "Ada";
    app.email = "ada@example.com";
    app.password = "Secret-123";
    app.password_confirmation = "Secret-123";
  }

  // This is the shared failure contract: still on the login screen, no client made, and name,
  // email and passwords kept as typed.
  void expect_form_kept() const {
    EXPECT_EQ(app.screen, state::Screen::Login);
    EXPECT_FALSE(app.client);
    EXPECT_EQ(app.name, "Ada");
    EXPECT_EQ(app.email, "ada@example.com");
    EXPECT_EQ(app.password_confirmation, app.password);
  }

  ConfigHome home;
  fake::FakeService service;
  // Members are built in declaration order, so home and service exist before make_app runs and
  // before SetUp reads service.base_url().
  state::App app = make_app();
};

TEST_F(RegisterTest, ACreatedAccountIsSavedSignedInAndLoaded) {
  attempt_register(app);
  EXPECT_FALSE(app.error);
  EXPECT_EQ(app.screen, state::Screen::Main);
  ASSERT_TRUE(app.client);
  // The new key lives in the client and in the saved config, while the form's api_key field stays
  // empty.
  EXPECT_EQ(app.api_key, "");
  EXPECT_THAT(home.config_text().value_or(""), HasSubstr(app.client->api_key()));
  EXPECT_THAT(request_lines(service),
              ElementsAre("POST /api/v1/register", "GET /api/v1/blogs?page=1"));
  // Only a prefix is matched because the device name's value is not fixed here. The prefix still
  // pins the field order and the password values.
  EXPECT_THAT(service.requests()[0].body,
              StartsWith(R"({"name":"Ada","email":"ada@example.com","password":"Secret-123",)"
                         R"("password_confirmation":"Secret-123","device_name":)"));
}

// A mismatch is not caught before sending. The confirmation goes out as typed, and the service's
// message becomes the error.
TEST_F(RegisterTest, DifferingPasswordsAreSentAndTheServicesAnswerShown) {
  app.password_confirmation = "Other-123";
  attempt_register(app);
  EXPECT_THAT(service.last_request().body, HasSubstr(R"("password_confirmation":"Other-123")"));
  EXPECT_EQ(app.error, "The password field confirmation does not match.");
  EXPECT_EQ(app.screen, state::Screen::Login);
}

TEST_F(RegisterTest, RefusalsAndFailuresGiveOneErrorLine) {
  struct Case {
    const char* name;
    fake::ScriptedResponse answer;
    const char* error;
  };
  // The error comes from the first message of the first non-empty field list, else the top-level
  // message, else "Registration failed". Example: {"name":[],"email":["Taken."]} skips the empty
  // name list and gives "Taken.". Field errors without a top-level message give "Registration
  // failed", and a 201 that cannot be parsed counts as a connection failure.
  const Case cases[] = {
      {"two messages for one field",
       {.status = 422, .body = R"({"message":"Invalid.","errors":{"email":["First.","Second."]}})"},
       "First."},
      {"an empty list before a message",
       {.status = 422, .body = R"({"message":"Invalid.","errors":{"name":[],"email":["Taken."]}})"},
       "Taken."},
      {"a message after an empty list",
       {.status = 422, .body = R"({"message":"Invalid.","errors":{"email":["Taken."],"name":[]}})"},
       "Taken."},
      {"errors empty",
       {.status = 422, .body = R"({"message":"Invalid.","errors":{}})"},
       "Invalid."},
      {"errors null",
       {.status = 422, .body = R"({"message":"Invalid.","errors":null})"},
       "Invalid."},
      {"errors absent", {.status = 422, .body = R"({"message":"Invalid."})"}, "Invalid."},
      {"html body",
       {.status = 500, .body = "<html></html>", .content_type = "text/html"},
       "Registration failed"},
      {"errors without message",
       {.status = 422, .body = R"({"errors":{"email":["Taken."]}})"},
       "Registration failed"},
      {"created but unreadable",
       {.status = 201, .body = "{}"},
       "Connection failed: Failed to parse registration response"},
  };
  // One app serves every case, so expect_form_kept after each case also shows that a failure
  // leaves the form ready for the next attempt.
  for (const Case& c : cases) {
    service.script_next(c.answer);
    attempt_register(app);
    EXPECT_EQ(app.error, std::optional<std::string>(c.error)) << c.name;
    expect_form_kept();
  }
  // No refusal or failure wrote any config.
  EXPECT_FALSE(home.config_text());
}

TEST_F(RegisterTest, AnUnreachableServiceIsAConnectionFailure) {
  // An empty server address means the request can never be sent.
  app.server = "";
  attempt_register(app);
  EXPECT_EQ(app.error, "Connection failed: Failed to send registration request");
  expect_form_kept();
}

TEST_F(RegisterTest, AFailedSaveDropsTheNewKeyAndKeepsTheForm) {
  // Saving fails only after the account exists. The new key is not kept as a client, and no blog
  // load follows the single register request.
  home.block_config_dir();
  attempt_register(app);
  ASSERT_TRUE(app.error);
  EXPECT_THAT(*app.error, StartsWith("Account created but failed to save config: "
                                     "Failed to create config dir: "));
  expect_form_kept();
  EXPECT_EQ(service.requests().size(), 1u);
}

}  // namespace
}  // namespace inkra::app
