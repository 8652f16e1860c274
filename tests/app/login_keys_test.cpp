/*
 * Drives the login screen one key at a time through the fixtures' press and type helpers, then
 * checks the App state those keys leave behind. Each test starts from login_form, which keeps
 * make_app's defaults and sets only the screen, form mode and focus, so any other field a case
 * relies on is set before the first key. The Enter test gives each case its own FakeService and
 * reads back the request line that service logged.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/flow_fixture.h"
#include "app/make_app.h"

namespace inkra::app {
namespace {

using namespace fixtures;
using state::FormField;
using state::LoginMode;
using tui::KeyKind;

// Returned by value, so every case starts from an untouched App. Fields other than these three
// keep make_app's values; for example, server still holds the default base URL.
state::App login_form(LoginMode mode, FormField focus) {
  state::App app = make_app();
  app.screen = state::Screen::Login;
  app.login_mode = mode;
  app.focus = focus;
  return app;
}

TEST(LoginKeys, FocusFollowsEachFormsCycle) {
  struct Case {
    LoginMode mode;
    bool needs_2fa;
    FormField from;
    FormField next;
    FormField previous;
  };
  // Each form's items form a ring, and both directions wrap. The email form without 2fa runs
  // Email, Password, SignInButton and back to Email, and needs_2fa inserts TotpCode between
  // Password and SignInButton.
  const Case cases[] = {
      {LoginMode::Email, false, FormField::Email, FormField::Password, FormField::SignInButton},
      {LoginMode::Email, false, FormField::Password, FormField::SignInButton, FormField::Email},
      {LoginMode::Email, false, FormField::SignInButton, FormField::Email, FormField::Password},
      {LoginMode::Email, true, FormField::Email, FormField::Password, FormField::SignInButton},
      {LoginMode::Email, true, FormField::Password, FormField::TotpCode, FormField::Email},
      {LoginMode::Email, true, FormField::TotpCode, FormField::SignInButton, FormField::Password},
      {LoginMode::Email, true, FormField::SignInButton, FormField::Email, FormField::TotpCode},
      {LoginMode::ApiKey, false, FormField::ApiKey, FormField::Server, FormField::LoginButton},
      {LoginMode::ApiKey, false, FormField::Server, FormField::LoginButton, FormField::ApiKey},
      {LoginMode::ApiKey, false, FormField::LoginButton, FormField::ApiKey, FormField::Server},
      {LoginMode::Register, false, FormField::Name, FormField::Email,
       FormField::CreateAccountButton},
      {LoginMode::Register, false, FormField::Email, FormField::Password, FormField::Name},
      {LoginMode::Register, false, FormField::Password, FormField::ConfirmPassword,
       FormField::Email},
      {LoginMode::Register, false, FormField::ConfirmPassword, FormField::CreateAccountButton,
       FormField::Password},
      {LoginMode::Register, false, FormField::CreateAccountButton, FormField::Name,
       FormField::ConfirmPassword},
      // A focus that is no item of the shown form stays where it is.
      {LoginMode::ApiKey, false, FormField::Email, FormField::Email, FormField::Email},
      {LoginMode::Email, false, FormField::TotpCode, FormField::TotpCode, FormField::TotpCode},
  };
  for (const Case& c : cases) {
    // Down must agree with Tab, and Up with BackTab. A fresh App per key keeps one press from
    // building on another.
    for (const KeyKind forward : {KeyKind::Down, KeyKind::Tab}) {
      state::App app = login_form(c.mode, c.from);
      app.needs_2fa = c.needs_2fa;
      press(app, key(forward));
      EXPECT_EQ(app.focus, c.next) << static_cast<int>(c.from) << " 2fa " << c.needs_2fa;
    }
    for (const KeyKind backward : {KeyKind::Up, KeyKind::BackTab}) {
      state::App app = login_form(c.mode, c.from);
      app.needs_2fa = c.needs_2fa;
      press(app, key(backward));
      EXPECT_EQ(app.focus, c.previous) << static_cast<int>(c.from) << " 2fa " << c.needs_2fa;
    }
  }
}

TEST(LoginKeys, CharactersGoToTheFocusedFieldWhateverTheModifiers) {
  struct Case {
    LoginMode mode;
    FormField focus;
    // Points at the App string that the focused field edits, so one loop checks six fields against
    // their own storage.
    std::string state::App::*text;
  };
  const Case cases[] = {
      {LoginMode::Email, FormField::Email, &state::App::email},
      {LoginMode::Email, FormField::Password, &state::App::password},
      {LoginMode::ApiKey, FormField::ApiKey, &state::App::api_key},
      {LoginMode::ApiKey, FormField::Server, &state::App::server},
      {LoginMode::Register, FormField::Name, &state::App::name},
      {LoginMode::Register, FormField::ConfirmPassword, &state::App::password_confirmation},
  };
  for (const Case& c : cases) {
    state::App app = login_form(c.mode, c.focus);
    // make_app fills server with the default base URL, so it is emptied here to let the Server
    // case start blank like the others.
    app.server.clear();
    type(app, "é ");
    // Control-c and Alt-x still insert their letters here, as the expected "é cx" shows.
    press(app, ch(U'c'), tui::Modifiers::Control);
    press(app, ch(U'x'), tui::Modifiers::Alt);
    EXPECT_EQ(app.*c.text, "é cx") << static_cast<int>(c.focus);
    // Each Backspace drops one trailing character: "é cx" becomes "é c", then "é ", then "é".
    press(app, key(KeyKind::Backspace));
    press(app, key(KeyKind::Backspace));
    press(app, key(KeyKind::Backspace));
    EXPECT_EQ(app.*c.text, "é") << static_cast<int>(c.focus);
  }
}

TEST(LoginKeys, ButtonsTakeNoTextAndBackspaceOnEmptyChangesNothing) {
  state::App app = login_form(LoginMode::Email, FormField::SignInButton);
  app.email = "a";
  app.password = "b";
  // With a button focused, typed text and Backspace reach no field, so email and password keep "a"
  // and "b".
  type(app, "xyz");
  press(app, key(KeyKind::Backspace));
  EXPECT_EQ(app.email, "a");
  EXPECT_EQ(app.password, "b");

  app.focus = FormField::Email;
  app.email.clear();
  press(app, key(KeyKind::Backspace));
  EXPECT_EQ(app.email, "");
}

TEST(LoginKeys, TheCodeFieldTakesAtMostSixDigits) {
  state::App app = login_form(LoginMode::Email, FormField::TotpCode);
  app.needs_2fa = true;
  // Only digits are taken, and only up to six. From "1a2 3-456789" the letter, blank and dash are
  // dropped, 1 to 6 fill the field, and 7, 8 and 9 are refused.
  type(app, "1a2 3-456789");
  EXPECT_EQ(app.totp_code, "123456");
}

TEST(LoginKeys, KeysWithoutARuleChangeNothing) {
  state::App app = login_form(LoginMode::Email, FormField::Email);
  app.email = "ada";
  // Left, Right, Home and Delete neither move nor delete inside the field, and F2 and F12 trigger
  // nothing.
  for (const tui::KeyCode code :
       {key(KeyKind::Left), key(KeyKind::Right), key(KeyKind::Home), key(KeyKind::Delete),
        key(KeyKind::Null), key(KeyKind::Other), fn(2), fn(12)}) {
    press(app, code);
  }
  EXPECT_EQ(app.email, "ada");
  EXPECT_EQ(app.focus, FormField::Email);
  EXPECT_EQ(app.login_mode, LoginMode::Email);
  EXPECT_EQ(app.screen, state::Screen::Login);
}

TEST(LoginKeys, F1SwitchesBetweenEmailAndApiKeyFormsKeepingTheTexts) {
  struct Case {
    LoginMode from;
    LoginMode to;
    FormField focus;
  };
  // F1 toggles between the email and API-key forms, and from the registration form it goes to the
  // email form. In each case focus lands on the first item of the new form.
  const Case cases[] = {{LoginMode::Email, LoginMode::ApiKey, FormField::ApiKey},
                        {LoginMode::ApiKey, LoginMode::Email, FormField::Email},
                        {LoginMode::Register, LoginMode::Email, FormField::Email}};
  for (const Case& c : cases) {
    // Focus starts on Password, which is neither target's first item, so the focus check shows
    // that F1 moved it.
    state::App app = login_form(c.from, FormField::Password);
    app.email = "ada@example.com";
    app.password = "pw";
    app.needs_2fa = true;
    app.error = "Invalid credentials.";
    press(app, fn(1));
    EXPECT_EQ(app.login_mode, c.to);
    EXPECT_EQ(app.focus, c.focus);
    EXPECT_FALSE(app.needs_2fa);
    // error holds no value afterwards and the 2fa flag is dropped, while the typed email and
    // password survive the switch.
    EXPECT_FALSE(app.error);
    EXPECT_EQ(app.email, "ada@example.com");
    EXPECT_EQ(app.password, "pw");
  }
}

TEST(LoginKeys, EscReturnsToTheMenuEmptyingOnlyNameAndConfirmation) {
  state::App app = login_form(LoginMode::Register, FormField::ConfirmPassword);
  // A non-zero menu index shows that Esc keeps the welcome menu's selection.
  app.welcome_index = 2;
  app.name = "Ada";
  app.email = "ada@example.com";
  app.password = "pw";
  app.password_confirmation = "pw";
  app.totp_code = "12";
  app.needs_2fa = true;
  app.error = "The email has already been taken.";
  // Esc empties only name and password_confirmation, plus the 2fa flag and the error. Everything
  // else stays, and running stays true, so Esc does not quit from this screen.
  press(app, key(KeyKind::Esc));
  EXPECT_EQ(app.screen, state::Screen::Welcome);
  EXPECT_EQ(app.name, "");
  EXPECT_EQ(app.password_confirmation, "");
  EXPECT_FALSE(app.needs_2fa);
  EXPECT_FALSE(app.error);
  EXPECT_EQ(app.email, "ada@example.com");
  EXPECT_EQ(app.password, "pw");
  EXPECT_EQ(app.totp_code, "12");
  EXPECT_EQ(app.focus, FormField::ConfirmPassword);
  EXPECT_EQ(app.login_mode, LoginMode::Register);
  EXPECT_EQ(app.welcome_index, 2u);
  EXPECT_TRUE(app.running);
}

// Enter starts the form's flow when a button has the focus or the form is filled in;
// the fake service's log tells whether a request went out.
TEST(LoginKeys, EnterStartsTheFlowOnAButtonOrAFilledForm) {
  struct Case {
    const char* name;
    LoginMode mode;
    FormField focus;
    bool filled;
    const char* expected;  // the request sent, or null for none
  };
  // Unfilled, each form lacks a password, key or confirmation, so only a focused button sends; a
  // filled form sends from any field. The API-key flow's request is a first-page blog list.
  const Case cases[] = {
      {"email field, password empty", LoginMode::Email, FormField::Email, false, nullptr},
      {"sign-in button, password empty", LoginMode::Email, FormField::SignInButton, false,
       "POST /api/v1/login"},
      {"email form filled", LoginMode::Email, FormField::Password, true, "POST /api/v1/login"},
      {"key field, key empty", LoginMode::ApiKey, FormField::ApiKey, false, nullptr},
      {"login button, key empty", LoginMode::ApiKey, FormField::LoginButton, false,
       "GET /api/v1/blogs?page=1"},
      {"key typed", LoginMode::ApiKey, FormField::Server, true, "GET /api/v1/blogs?page=1"},
      {"name field, form partly empty", LoginMode::Register, FormField::Name, false, nullptr},
      {"create button, form empty", LoginMode::Register, FormField::CreateAccountButton, false,
       "POST /api/v1/register"},
      {"registration filled", LoginMode::Register, FormField::Name, true, "POST /api/v1/register"},
  };
  for (const Case& c : cases) {
    // A fresh ConfigHome and FakeService per case keep the service log down to this case's
    // request.
    ConfigHome home;
    fake::FakeService service;
    state::App app = login_form(c.mode, c.focus);
    // Points the flow at the fake service instead of make_app's default base URL.
    app.server = service.base_url();
    app.email = "ada@example.com";
    if (c.filled) {
      app.password = "pw";
      app.api_key = "key";
      app.name = "Ada";
      app.password_confirmation = "pw";
    } else {
      // name is set so the "form partly empty" registration case has an email and a name but no
      // passwords.
      app.name = "Ada";
    }
    press(app, key(KeyKind::Enter));
    const std::vector<std::string> sent = request_lines(service);
    if (c.expected == nullptr) {
      EXPECT_TRUE(sent.empty()) << c.name;
    } else {
      // On a count mismatch, ASSERT_EQ ends the whole test, not just this case, which keeps
      // sent[0] from being read on an empty log.
      ASSERT_EQ(sent.size(), 1u) << c.name;
      EXPECT_EQ(sent[0], c.expected) << c.name;
    }
  }
}

}  // namespace
}  // namespace inkra::app
