/*
 * Tests the login and register calls against the fake service. They check the exact JSON body and
 * headers sent, and that a refusal is read from the body as a Rejected outcome or falls back to a
 * fixed message. They also check that a redirect off the original host and port fails without the
 * body being resent, and that send and parse failures carry their outermost texts. login_refusal
 * and register_refusal turn an outcome into its refusal, recording a test failure when it is not
 * one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "api/auth.h"
#include "support/fake_service.h"

namespace inkra::api {
namespace {

using fake::FakeService;
using fake::ScriptedResponse;

// totp_code is optional; when absent it is left out of the body, and when given it is written
// after device_name.
LoginRequest credentials(std::string email, std::string password,
                         std::optional<std::string> code = std::nullopt) {
  return {.email = std::move(email),
          .password = std::move(password),
          .device_name = "laptop",
          .totp_code = std::move(code)};
}

RegisterRequest new_account(std::string email) {
  return {.name = "Grace",
          .email = std::move(email),
          .password = "long enough",
          .password_confirmation = "long enough",
          .device_name = "laptop"};
}

// Returns an empty LoginError when the outcome is a failure or a success, after the EXPECTs have
// recorded it, so callers can still compare without dereferencing null.
LoginError login_refusal(const Result<LoginOutcome>& outcome) {
  EXPECT_TRUE(outcome) << render_chain(outcome.error());
  const auto* rejected = std::get_if<LoginOutcome::Rejected>(&outcome->value);
  EXPECT_NE(rejected, nullptr);
  return rejected != nullptr ? rejected->error : LoginError{};
}

RegisterError register_refusal(const Result<RegisterOutcome>& outcome) {
  EXPECT_TRUE(outcome) << render_chain(outcome.error());
  const auto* rejected = std::get_if<RegisterOutcome::Rejected>(&outcome->value);
  EXPECT_NE(rejected, nullptr);
  return rejected != nullptr ? rejected->error : RegisterError{};
}

TEST(LoginTest, SendsOnePostWithTheJsonBodyAndNoKey) {
  FakeService service;
  const std::string token =
      service.add_account({.name = "Ada", .email = "ada@example.com", .password = "p\"w\\"});
  // A password with a quote and a backslash checks JSON escaping, and the three trailing slashes
  // on the address must not reach the path.
  const auto outcome = login(service.base_url() + "///", credentials("ada@example.com", "p\"w\\"));
  ASSERT_TRUE(outcome) << render_chain(outcome.error());
  const auto* success = std::get_if<LoginOutcome::Success>(&outcome->value);
  ASSERT_NE(success, nullptr);
  EXPECT_EQ(success->response.token, token);
  EXPECT_EQ(success->response.user, (LoginUser{"Ada", "ada@example.com"}));

  const fake::RecordedRequest request = service.last_request();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/api/v1/login");
  EXPECT_EQ(request.query, "");
  EXPECT_EQ(request.header("Accept"), "application/json");
  EXPECT_EQ(request.header("Content-Type"), "application/json");
  EXPECT_EQ(request.header("Authorization"), std::nullopt);
  EXPECT_EQ(request.body,
            R"({"email":"ada@example.com","password":"p\"w\\","device_name":"laptop"})");
}

TEST(LoginTest, TwoFactorCodeIsTheLastMember) {
  FakeService service;
  // The fake requires this code for the account, so success shows the code arrived, and the body
  // check pins it after device_name.
  service.add_account({.name = "Ada", .email = "a@x", .password = "pw", .totp_code = "123456"});
  const auto outcome = login(service.base_url(), credentials("a@x", "pw", "123456"));
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(std::holds_alternative<LoginOutcome::Success>(outcome->value));
  EXPECT_EQ(service.last_request().body,
            R"({"email":"a@x","password":"pw","device_name":"laptop","totp_code":"123456"})");
}

// A path in the address stays in front of /api/v1/login, with its trailing slash dropped.
TEST(LoginTest, AddressPathIsKept) {
  FakeService service;
  service.script_next({.status = 200, .body = R"({"token":"t","user":{"name":"n","email":"e"}})"});
  ASSERT_TRUE(login(service.base_url() + "/app/", credentials("a", "b")));
  EXPECT_EQ(service.last_request().path, "/app/api/v1/login");
}

// Without a readable message member or array, the refusal falls back to "Login failed" and
// two_factor_required to false, even when the body sets it. A one-element array gives that element
// as the message, and a 302 answer is read as a refusal with its message.
TEST(LoginTest, RefusalsReadFromTheBodyOrFallBack) {
  FakeService service;
  const struct {
    const char* name;
    ScriptedResponse answer;
    LoginError expected;
  } cases[] = {
      {"message only",
       {.status = 401, .body = R"({"message":"Bad password"})"},
       {"Bad password", false}},
      {"two-factor",
       {.status = 401, .body = R"({"message":"Code needed","two_factor_required":true})"},
       {"Code needed", true}},
      {"array form", {.status = 403, .body = R"(["Locked"])"}, {"Locked", false}},
      {"no message",
       {.status = 401, .body = R"({"two_factor_required":true})"},
       {"Login failed", false}},
      {"html page",
       {.status = 500, .body = "<html>oops</html>", .content_type = "text/html"},
       {"Login failed", false}},
      {"cut off",
       {.status = 401, .body = R"({"message":"Bad"})", .cut_body_after = 6},
       {"Login failed", false}},
      {"empty", {.status = 429, .body = ""}, {"Login failed", false}},
      {"unfollowed redirect", {.status = 302, .body = R"({"message":"Moved"})"}, {"Moved", false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service.script_next(c.answer);
    EXPECT_EQ(login_refusal(login(service.base_url(), credentials("a", "b"))), c.expected);
  }
}

// True when some message of the error's chain is `text`.
template <class T>
bool chain_holds(const Result<T>& result, std::string_view text) {
  // A success holds no chain, so it never matches.
  if (result) return false;
  const auto& chain = result.error().chain();
  return std::find(chain.begin(), chain.end(), text) != chain.end();
}

// Every redirect status, and a location naming the same port under another host name, stops the
// login with a send error whose chain names the refusal.
TEST(LoginTest, RedirectToAnotherHostOrPortIsASendError) {
  FakeService service;
  FakeService other;
  other.add_account({.name = "Ada", .email = "a@x", .password = "pw"});
  const std::string other_host = "http://localhost:" + std::to_string(service.port());
  const struct {
    std::string location;
    int status;
  } cases[] = {
      {other.base_url() + "/api/v1/login", 307}, {other.base_url() + "/api/v1/login", 308},
      {other.base_url() + "/api/v1/login", 302}, {other.base_url() + "/api/v1/login", 301},
      {other.base_url() + "/api/v1/login", 303}, {other_host + "/api/v1/login", 307},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.location);
    service.script_next(ScriptedResponse::redirect(c.location, c.status));
    const auto outcome = login(service.base_url(), credentials("a@x", "pw"));
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error().message(), "Failed to send login request");
    EXPECT_TRUE(chain_holds(outcome, "Redirect to another host or port is not allowed"))
        << render_chain(outcome.error());
  }
  // The other server receiving no request shows the body was not sent on.
  EXPECT_TRUE(other.requests().empty()) << "the credentials reached another server";
  // "localhost" names the first server itself under another host name: one request per
  // case reached it, none by the redirect.
  EXPECT_EQ(service.requests().size(), std::size(cases));
}

TEST(LoginTest, RedirectOnTheSameHostAndPortIsFollowedWithTheBody) {
  FakeService service;
  service.add_account({.name = "Ada", .email = "a@x", .password = "pw", .token = "tok"});
  // A same-host 308 to a path with a dot segment is followed: the second request is a POST to the
  // normalized path with the same body.
  service.script_next(ScriptedResponse::redirect("/api/v1/./login", 308));
  const auto outcome = login(service.base_url(), credentials("a@x", "pw"));
  ASSERT_TRUE(outcome) << render_chain(outcome.error());
  const auto* success = std::get_if<LoginOutcome::Success>(&outcome->value);
  ASSERT_NE(success, nullptr);
  EXPECT_EQ(success->response.token, "tok");
  const auto requests = service.requests();
  // Exactly two requests are recorded: the original and the one redirect.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].method, "POST");
  EXPECT_EQ(requests[1].path, "/api/v1/login");
  EXPECT_EQ(requests[1].body, requests[0].body);
}

TEST(LoginTest, FakeServiceRefusesWrongCredentials) {
  FakeService service;
  service.add_account({.name = "Ada", .email = "a@x", .password = "pw", .totp_code = "42"});
  // The fake refuses a wrong password with its own message, and refuses the right password without
  // the required code by setting two_factor_required.
  EXPECT_EQ(login_refusal(login(service.base_url(), credentials("a@x", "nope"))).message,
            "Invalid credentials.");
  EXPECT_TRUE(
      login_refusal(login(service.base_url(), credentials("a@x", "pw"))).two_factor_required);
}

TEST(LoginTest, UnusableAddressOrDeadServerIsASendError) {
  std::string dead;
  {
    FakeService gone;
    dead = gone.base_url();
  }
  // Empty, schemeless and closed-server addresses all fail to send, with at least one cause under
  // the top message.
  for (const std::string& server :
       {std::string(""), std::string("localhost:8080"), std::string("example.com"), dead}) {
    SCOPED_TRACE(server);
    const auto outcome = login(server, credentials("a", "b"));
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error().message(), "Failed to send login request");
    EXPECT_GE(outcome.error().chain().size(), 2u);
  }
}

TEST(LoginTest, UnreadableSuccessIsAParseError) {
  FakeService service;
  // A success answer is a parse error when it is empty, a 204, uses a wrongly cased key, lacks the
  // user's email, or is cut after ten bytes.
  const ScriptedResponse answers[] = {
      {.status = 200, .body = ""},
      {.status = 204, .body = ""},
      {.status = 200, .body = R"({"Token":"t","user":{"name":"n","email":"e"}})"},
      {.status = 200, .body = R"({"token":"t","user":{"name":"n"}})"},
      {.status = 200,
       .body = R"({"token":"t","user":{"name":"n","email":"e"}})",
       .cut_body_after = 10},
  };
  for (const ScriptedResponse& answer : answers) {
    SCOPED_TRACE(answer.body);
    service.script_next(answer);
    const auto outcome = login(service.base_url(), credentials("a", "b"));
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error().message(), "Failed to parse login response");
  }
}

TEST(RegisterTest, CreatesTheAccountWithOnePost) {
  FakeService service;
  const auto outcome = register_account(service.base_url(), new_account("g@x"));
  ASSERT_TRUE(outcome) << render_chain(outcome.error());
  const auto* success = std::get_if<RegisterOutcome::Success>(&outcome->value);
  ASSERT_NE(success, nullptr);
  EXPECT_FALSE(success->response.token.empty());

  const fake::RecordedRequest request = service.last_request();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/api/v1/register");
  EXPECT_EQ(request.header("Accept"), "application/json");
  EXPECT_EQ(request.header("Content-Type"), "application/json");
  EXPECT_EQ(request.header("Authorization"), std::nullopt);
  // Members are written in the order name, email, password, password_confirmation, device_name,
  // with no spaces.
  EXPECT_EQ(request.body, R"({"name":"Grace","email":"g@x","password":"long enough",)"
                          R"("password_confirmation":"long enough","device_name":"laptop"})");

  // The fake now knows the address, so a second registration is refused.
  EXPECT_EQ(register_refusal(register_account(service.base_url(), new_account("g@x"))).message,
            "The email has already been taken.");
}

// Field errors are kept only as lists of strings. A body without a message, or with a field error
// that is not a list, falls back to "Registration failed" with no field errors at all, while
// errors null keeps the message.
TEST(RegisterTest, RefusalsReadFromTheBodyOrFallBack) {
  using Errors = std::unordered_map<std::string, std::vector<std::string>>;
  FakeService service;
  const struct {
    const char* name;
    ScriptedResponse answer;
    RegisterError expected;
  } cases[] = {
      {"field errors",
       {.status = 422, .body = R"({"message":"Invalid","errors":{"email":["Taken"],"name":[]}})"},
       {"Invalid", Errors{{"email", {"Taken"}}, {"name", {}}}}},
      {"errors null",
       {.status = 422, .body = R"({"message":"Invalid","errors":null})"},
       {"Invalid", std::nullopt}},
      {"no message",
       {.status = 422, .body = R"({"errors":{"email":["Taken"]}})"},
       {"Registration failed", std::nullopt}},
      {"string instead of list",
       {.status = 422, .body = R"({"message":"Invalid","errors":{"email":"Taken"}})"},
       {"Registration failed", std::nullopt}},
      {"html page",
       {.status = 500, .body = "<html></html>", .content_type = "text/html"},
       {"Registration failed", std::nullopt}},
      {"cut off",
       {.status = 422, .body = R"({"message":"Invalid"})", .cut_body_after = 3},
       {"Registration failed", std::nullopt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service.script_next(c.answer);
    EXPECT_EQ(register_refusal(register_account(service.base_url(), new_account("a@x"))),
              c.expected);
  }
}

TEST(RegisterTest, RedirectToAnotherPortIsASendError) {
  FakeService service;
  FakeService other;
  service.script_next(ScriptedResponse::redirect(other.base_url() + "/api/v1/register", 307));
  const auto outcome = register_account(service.base_url(), new_account("g@x"));
  ASSERT_FALSE(outcome);
  EXPECT_EQ(outcome.error().message(), "Failed to send registration request");
  EXPECT_TRUE(chain_holds(outcome, "Redirect to another host or port is not allowed"))
      << render_chain(outcome.error());
  // The other server receiving nothing shows the password was not resent there.
  EXPECT_TRUE(other.requests().empty()) << "the new account's password reached another server";
}

TEST(RegisterTest, SendAndParseErrorsHaveTheirTexts) {
  // An empty address fails before any request and gives the registration send text.
  const auto unsent = register_account("", new_account("a@x"));
  ASSERT_FALSE(unsent);
  EXPECT_EQ(unsent.error().message(), "Failed to send registration request");

  FakeService service;
  // A 201 with an empty object is a parse failure, not a success.
  service.script_next({.status = 201, .body = "{}"});
  const auto unread = register_account(service.base_url(), new_account("a@x"));
  ASSERT_FALSE(unread);
  EXPECT_EQ(unread.error().message(), "Failed to parse registration response");
}

}  // namespace
}  // namespace inkra::api
