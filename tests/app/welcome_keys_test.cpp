/*
 * Tests the welcome screen's keys on a fresh make_app. Up and Down move a three-row index that
 * stops at both ends. Enter opens the login form in the chosen row's mode, focused on its first
 * field, with any old error cleared. Only Esc stops the run, and the email and password typed in
 * one form are still there in another.
 */
#include <gtest/gtest.h>

#include "app/flow_fixture.h"
#include "app/make_app.h"

namespace inkra::app {
namespace {

using namespace fixtures;
using state::FormField;
using state::LoginMode;
using tui::KeyKind;

TEST(WelcomeKeys, UpAndDownStayWithinTheThreeRows) {
  state::App app = make_app();
  // Up at row 0 stays at 0, and three Downs from 0 stop at row 2.
  press(app, key(KeyKind::Up));
  EXPECT_EQ(app.welcome_index, 0u);
  press(app, key(KeyKind::Down));
  press(app, key(KeyKind::Down));
  press(app, key(KeyKind::Down));
  EXPECT_EQ(app.welcome_index, 2u);
  press(app, key(KeyKind::Up));
  EXPECT_EQ(app.welcome_index, 1u);
}

TEST(WelcomeKeys, EnterOpensTheRowsFormWithItsFirstFieldAndClearsTheError) {
  struct Case {
    std::size_t row;
    LoginMode mode;
    FormField focus;
  };
  // Row 0 opens email login, row 1 opens API key login, and row 2 opens registration, focused on
  // the name field.
  const Case cases[] = {{0, LoginMode::Email, FormField::Email},
                        {1, LoginMode::ApiKey, FormField::ApiKey},
                        {2, LoginMode::Register, FormField::Name}};
  for (const Case& c : cases) {
    state::App app = make_app();
    app.welcome_index = c.row;
    // The focus and error are set beforehand to show that Enter replaces both.
    app.focus = FormField::LoginButton;
    app.error = "Invalid credentials.";
    press(app, key(KeyKind::Enter));
    EXPECT_EQ(app.screen, state::Screen::Login) << c.row;
    EXPECT_EQ(app.login_mode, c.mode) << c.row;
    EXPECT_EQ(app.focus, c.focus) << c.row;
    EXPECT_FALSE(app.error) << c.row;
  }
}

TEST(WelcomeKeys, OnlyEscEndsTheRun) {
  state::App app = make_app();
  for (const tui::KeyCode code : {ch(U'q'), key(KeyKind::Tab), fn(1), key(KeyKind::Backspace)}) {
    press(app, code);
  }
  EXPECT_TRUE(app.running);
  EXPECT_EQ(app.screen, state::Screen::Welcome);
  press(app, key(KeyKind::Esc));
  EXPECT_FALSE(app.running);
}

TEST(WelcomeKeys, SwitchingFormsKeepsTheSharedEmailAndPassword) {
  state::App app = make_app();
  press(app, key(KeyKind::Enter));
  type(app, "ada@example.com");
  press(app, key(KeyKind::Tab));
  type(app, "pw");
  // Esc leaves the email form with the index still on row 0, so two Downs reach the register row.
  press(app, key(KeyKind::Esc));
  press(app, key(KeyKind::Down));
  press(app, key(KeyKind::Down));
  press(app, key(KeyKind::Enter));
  EXPECT_EQ(app.login_mode, LoginMode::Register);
  EXPECT_EQ(app.email, "ada@example.com");
  EXPECT_EQ(app.password, "pw");
}

}  // namespace
}  // namespace inkra::app
