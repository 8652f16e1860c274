#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <sstream>

#include "e2e/program_fixture.h"

// Whichever way the program ends or stops, the user's terminal is left as they had it:
// line editing and echo on, the normal screen, no mouse reporting, the cursor shown.
namespace inkra::e2e {
namespace {

constexpr std::string_view WELCOME = "Login with email";
constexpr std::string_view ENTER_ALTERNATE_SCREEN = "\x1b[?1049h";

class ConsoleRestore : public ProgramTest {
 protected:
  static void expect_console_given_back(const PtySession& session) {
    EXPECT_TRUE(session.terminal_cooked());
    EXPECT_EQ(session.modes(), TerminalModes{}) << "alternate screen, mouse, cursor";
  }

  static void expect_full_screen(const PtySession& session) {
    EXPECT_FALSE(session.terminal_cooked());
    EXPECT_EQ(session.modes(),
              (TerminalModes{
                  .alternate_screen = true, .mouse_reporting = true, .cursor_visible = false}));
  }

  std::string read_output_file() const {
    std::ifstream in(output_file(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
};

TEST_F(ConsoleRestore, AFailedStartGivesBackWhatItHadSwitchedOn) {
  const struct {
    const char* name;
    StandardOutput output;
    std::string_view error;
  } cases[] = {
      {"to a file", StandardOutput::File, "Error: Failed to read the console size"},
      {"to a pipe", StandardOutput::Pipe, "Error: Failed to read the console size"},
      {"closed", StandardOutput::Closed, "Error: Failed to enter the alternate screen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto session = start(30, 100, c.output);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->wait_exit(), 1);
    EXPECT_TRUE(session->wait_for_text(c.error)) << session->screen_text();
    expect_console_given_back(*session);
    if (c.output == StandardOutput::Closed) continue;
    // The screen switches went to the standard output, and so did their undoing.
    const std::string written =
        c.output == StandardOutput::File ? read_output_file() : session->piped_output();
    EXPECT_NE(written.find(ENTER_ALTERNATE_SCREEN), std::string::npos);
    EXPECT_EQ(modes_after(written), TerminalModes{});
  }
}

TEST_F(ConsoleRestore, EndingSignalsGiveTheConsoleBackFirst) {
  for (const int signal_number : {SIGINT, SIGUSR1, SIGSEGV}) {
    SCOPED_TRACE(strsignal(signal_number));
    auto session = start();
    ASSERT_TRUE(session);
    ASSERT_TRUE(session->wait_for_text(WELCOME));
    expect_full_screen(*session);
    session->send_signal(signal_number);
    EXPECT_EQ(session->wait_exit(), std::nullopt);
    EXPECT_EQ(session->ending_signal(), signal_number);
    expect_console_given_back(*session);
  }
}

TEST_F(ConsoleRestore, AStopGivesTheConsoleBackAndContinuingRedrawsTheScreen) {
  auto session = start_as_job();
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->wait_for_text(WELCOME));
  session->settle();
  const std::string drawn = session->screen_text();

  session->send_signal(SIGTSTP);
  ASSERT_TRUE(session->wait_stopped());
  expect_console_given_back(*session);
  EXPECT_EQ(session->screen_text().find(WELCOME), std::string::npos);

  session->send_signal(SIGCONT);
  ASSERT_TRUE(session->wait_for_text(WELCOME)) << session->screen_text();
  session->settle();
  EXPECT_EQ(session->screen_text(), drawn);
  expect_full_screen(*session);

  // Keys arrive as they did before the stop: Enter opens the sign-in form.
  session->type(keys::ENTER);
  ASSERT_TRUE(session->wait_for_text("Sign in with your email and password"));
  session->type(keys::ESC);
  ASSERT_TRUE(session->wait_for_text(WELCOME));
  expect_clean_exit(*session, keys::ESC);
}

}  // namespace
}  // namespace inkra::e2e
