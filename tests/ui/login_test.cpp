/*
 * Tests the login screen by rendering a state::App at a given console size and checking the drawn
 * text and the colours of chosen cells. login_app builds the shared starting state, and each test
 * changes only the mode, the focus, the error or a field before rendering. Style checks take
 * rectangles as {x, y, width, height} in cells. Every expected row of text is exactly as wide as
 * its console, so the layout is pinned down to the column.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/buffer_assertions.h"
#include "ui/palette.h"
#include "ui/screen_render.h"

namespace inkra::ui {
namespace {

using state::FormField;
using state::LoginMode;
using test::expect_lines;
using test::expect_style_at;
using test::expect_style_in;
using test::render_ui;

// Builds one row of text from left spaces, the text and right spaces, so a 120-column row can be
// written without counting spaces by hand. The two counts are in columns and the text adds its own
// display width, e.g. 54 + 12 ("◆  I N K R A") + 54 = 120.
std::string pad(std::size_t left, std::string_view text, std::size_t right) {
  return std::string(left, ' ') + std::string(text) + std::string(right, ' ');
}

// Fills both e-mail fields with the same values in every test. "pässword" is 8 characters but 9
// UTF-8 bytes, so each expected password row shows 9 bullets. Fields without focus show no ▏
// cursor.
state::App login_app(LoginMode mode, FormField focus) {
  state::App app;
  app.screen = state::Screen::Login;
  app.login_mode = mode;
  app.focus = focus;
  app.email = "ada@example.com";
  app.password = "pässword";
  return app;
}

// Each console is as high as the form's card, so the card starts on the top row.
TEST(Login, DrawsEachFormCellByCell) {
  std::vector<test::ScreenCase> cases;

  state::App email = login_app(LoginMode::Email, FormField::Email);
  email.error = "Invalid credentials";
  cases.push_back(
      {"e-mail with an error line",
       std::move(email),
       80,
       {
           "                                                                                ",
           "                                  ◆  I N K R A                                  ",
           "                                                                                ",
           "                      Sign in with your email and password                      ",
           "                                                                                ",
           "                ┌ Email ───────────────────────────────────────┐                ",
           "                │ ada@example.com▏                             │                ",
           "                └──────────────────────────────────────────────┘                ",
           "                ┌ Password ────────────────────────────────────┐                ",
           "                │ •••••••••                                    │                ",
           "                └──────────────────────────────────────────────┘                ",
           "                                                                                ",
           "                                    Sign in                                     ",
           "                                                                                ",
           "                              Invalid credentials                               ",
           "                     F1: use API key instead  ·  Esc: quit                      ",
           "                                                                                ",
           "                                                                                ",
       }});

  // needs_2fa adds a third "2FA Code" box and changes the subtitle. With focus on that empty box
  // only the cursor shows, and with no error the error row (16) is left blank.
  state::App two_factor = login_app(LoginMode::Email, FormField::TotpCode);
  two_factor.needs_2fa = true;
  cases.push_back(
      {"e-mail in the two-factor step",
       std::move(two_factor),
       80,
       {
           "                                                                                ",
           "                                  ◆  I N K R A                                  ",
           "                                                                                ",
           "                   Enter your two-factor authentication code                    ",
           "                                                                                ",
           "                ┌ Email ───────────────────────────────────────┐                ",
           "                │ ada@example.com                              │                ",
           "                └──────────────────────────────────────────────┘                ",
           "                ┌ Password ────────────────────────────────────┐                ",
           "                │ •••••••••                                    │                ",
           "                └──────────────────────────────────────────────┘                ",
           "                ┌ 2FA Code ────────────────────────────────────┐                ",
           "                │ ▏                                            │                ",
           "                └──────────────────────────────────────────────┘                ",
           "                                                                                ",
           "                                    Sign in                                     ",
           "                                                                                ",
           "                                                                                ",
           "                     F1: use API key instead  ·  Esc: quit                      ",
           "                                                                                ",
       }});

  // The key shows one bullet per byte ("é" takes two), the server as typed.
  state::App api_key = login_app(LoginMode::ApiKey, FormField::LoginButton);
  // "sk_live_é1" is 10 characters but 11 bytes, hence 11 bullets.
  api_key.api_key = "sk_live_é1";
  api_key.server = "https://blog.example.org";
  // At 120 columns the card widens to 60 cells, starting at column 30. pad(57, "Login", 58) shows
  // the odd spare column going to the right of the centred label. Focus on the button changes only
  // colours, so the text matches an unfocused form.
  cases.push_back({"API key",
                   std::move(api_key),
                   120,
                   {
                       std::string(120, ' '),
                       pad(54, "◆  I N K R A", 54),
                       std::string(120, ' '),
                       pad(45, "Enter your API key to continue", 45),
                       std::string(120, ' '),
                       pad(30, "┌ API Key ─────────────────────────────────────────────────┐", 30),
                       pad(30, "│ •••••••••••                                              │", 30),
                       pad(30, "└──────────────────────────────────────────────────────────┘", 30),
                       pad(30, "┌ Server ──────────────────────────────────────────────────┐", 30),
                       pad(30, "│ https://blog.example.org                                 │", 30),
                       pad(30, "└──────────────────────────────────────────────────────────┘", 30),
                       std::string(120, ' '),
                       pad(57, "Login", 58),
                       std::string(120, ' '),
                       std::string(120, ' '),
                       pad(38, "F1: sign in with email instead  ·  Esc: quit", 38),
                       std::string(120, ' '),
                       std::string(120, ' '),
                   }});

  // Without an error the password rule stands in the error line, cut at the card.
  state::App registration = login_app(LoginMode::Register, FormField::Name);
  // Register mode puts the Name box first, and focus on it shows the cursor after "Ada". The
  // one-character confirmation gives one bullet. The password rule is cut to the card's 48
  // columns, ending in "symbo", and only the Esc hint is offered, with no F1 switch.
  registration.name = "Ada";
  registration.password_confirmation = "x";
  cases.push_back(
      {"registration",
       std::move(registration),
       80,
       {
           "                                                                                ",
           "                                  ◆  I N K R A                                  ",
           "                                                                                ",
           "                               Create an account                                ",
           "                                                                                ",
           "                ┌ Name ────────────────────────────────────────┐                ",
           "                │ Ada▏                                         │                ",
           "                └──────────────────────────────────────────────┘                ",
           "                ┌ Email ───────────────────────────────────────┐                ",
           "                │ ada@example.com                              │                ",
           "                └──────────────────────────────────────────────┘                ",
           "                ┌ Password ────────────────────────────────────┐                ",
           "                │ •••••••••                                    │                ",
           "                └──────────────────────────────────────────────┘                ",
           "                ┌ Confirm Password ────────────────────────────┐                ",
           "                │ •                                            │                ",
           "                └──────────────────────────────────────────────┘                ",
           "                                                                                ",
           "                                 Create Account                                 ",
           "                                                                                ",
           "                Password: 8+ chars, upper, lower, number & symbo                ",
           "                                  Esc: go back                                  ",
       }});

  test::expect_screens(cases);
}

TEST(Login, ColoursTheFocusedFieldTheButtonAndTheErrorLine) {
  state::App app = login_app(LoginMode::Email, FormField::Password);
  app.error = "Invalid credentials";
  const tui::Buffer screen = render_ui(app, 80, 18);
  // The brand "◆  I N K R A" is 12 cells starting at column 34.
  expect_style_in(screen, {34, 1, 12, 1},
                  {.fg = ACCENT, .bg = BG, .modifiers = tui::Modifier::Bold});
  // The 36-character subtitle "Sign in with your email and password" starts at column 22.
  expect_style_in(screen, {22, 3, 36, 1}, {.fg = MUTED, .bg = BG});
  // The e-mail box unfocused, the password box focused.
  expect_style_at(screen, {16, 5}, {.fg = BORDER, .bg = BG_PANEL});
  // The title cells include one space on each side of "Email": columns 17 to 23.
  expect_style_in(screen, {17, 5, 7, 1}, {.fg = MUTED, .bg = BG_PANEL});
  expect_style_in(screen, {18, 6, 15, 1}, {.fg = FG_DIM, .bg = BG_PANEL});
  // Focus turns the whole password box to the accent colour: top-left corner, title " Password "
  // (10 cells) and right border at column 63.
  expect_style_at(screen, {16, 8}, {.fg = ACCENT, .bg = BG_PANEL});
  expect_style_in(screen, {17, 8, 10, 1}, {.fg = ACCENT, .bg = BG_PANEL});
  expect_style_at(screen, {63, 9}, {.fg = ACCENT, .bg = BG_PANEL});
  // The unfocused button takes 9 cells, " Sign in " with a space either side, from column 35.
  expect_style_in(screen, {35, 12, 9, 1}, {.fg = MUTED, .bg = BG});
  // "Invalid credentials" is 19 characters, centred from column 30.
  expect_style_in(screen, {30, 14, 19, 1}, {.fg = RED, .bg = BG});
  // The hint is 37 cells: 23 for the F1 text, 5 for the "  ·  " separator and 9 for "Esc: quit".
  expect_style_in(screen, {21, 15, 37, 1}, {.fg = MUTED, .bg = BG});
  // The 16 columns left of the card keep the screen background on all 18 rows; only the card draws
  // the panel colour.
  expect_style_in(screen, {0, 0, 16, 18}, {.bg = BG});
}

// A focused button is a bar exactly as wide as its text; no input is lit meanwhile.
TEST(Login, HighlightsTheFocusedButtonOnly) {
  const tui::Buffer screen =
      render_ui(login_app(LoginMode::Email, FormField::SignInButton), 80, 18);
  // The focused button swaps colours: background text on an accent bar over the same 9 cells that
  // the unfocused test checks.
  expect_style_in(screen, {35, 12, 9, 1},
                  {.fg = BG, .bg = ACCENT, .modifiers = tui::Modifier::Bold});
  // Columns 34 and 44 sit just outside the bar and must keep the plain background.
  expect_style_at(screen, {34, 12}, {.bg = BG});
  expect_style_at(screen, {44, 12}, {.bg = BG});
  // Both input boxes keep the plain border colour while the button has focus.
  expect_style_at(screen, {16, 5}, {.fg = BORDER, .bg = BG_PANEL});
  expect_style_at(screen, {16, 8}, {.fg = BORDER, .bg = BG_PANEL});
}

TEST(Login, RegistrationErrorReplacesThePasswordRule) {
  state::App app = login_app(LoginMode::Register, FormField::Email);
  // Without an error the cut password rule fills all 48 card columns on row 20 and is muted.
  expect_style_in(render_ui(app, 80, 22), {16, 20, 48, 1}, {.fg = MUTED, .bg = BG});
  app.error = "The email has already been taken.";
  const tui::Buffer screen = render_ui(app, 80, 22);
  // The 33-character error replaces the rule and is centred as 23 + 33 + 24 = 80, with the spare
  // column on the right. The Esc hint stays on row 21.
  expect_lines(screen, {0, 20, 80, 2},
               {pad(23, "The email has already been taken.", 24), pad(34, "Esc: go back", 34)});
  // Only the error's own 33 cells are red.
  expect_style_in(screen, {23, 20, 33, 1}, {.fg = RED, .bg = BG});
}

// A long error is cut at the card's edge; the line feed in it never reaches the hint row.
TEST(Login, CutsALongErrorToItsOneRow) {
  state::App app = login_app(LoginMode::ApiKey, FormField::ApiKey);
  // 19 characters of prefix plus 60 x's exceed the 48-column card, so only 29 x's are kept (19 +
  // 29 = 48). The text after the line feed never shows.
  app.error = "Connection failed: " + std::string(60, 'x') + "\nsecond line";
  // In API-key mode at 80 × 18 the error row is 14 and the hint row 15. pad(16, …, 16) shows the
  // cut error filling the card width exactly.
  expect_lines(render_ui(app, 80, 18), {0, 14, 80, 2},
               {pad(16, "Connection failed: " + std::string(29, 'x'), 16),
                pad(18, "F1: sign in with email instead  \u00B7  Esc: quit", 18)});
}

}  // namespace
}  // namespace inkra::ui
