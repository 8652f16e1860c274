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

// An output that is no terminal is found before anything is switched on: a file or a
// pipe gets no byte, and the terminal the program runs in is left as it was.
TEST_F(ConsoleRestore, AStartIntoAnOutputThatIsNoTerminalFailsBeforeWritingAnything) {
  const struct {
    const char* name;
    StandardOutput output;
    std::string_view cause;
  } cases[] = {
      {"to a file", StandardOutput::File, "Inappropriate ioctl for device"},
      {"to a pipe", StandardOutput::Pipe, "Inappropriate ioctl for device"},
      {"closed", StandardOutput::Closed, "Bad file descriptor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto session = start(30, 100, c.output);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->wait_exit(), 1);
    EXPECT_TRUE(session->wait_for_text("Error: Failed to read the console size"))
        << session->screen_text();
    EXPECT_TRUE(session->wait_for_text(c.cause)) << session->screen_text();
    expect_console_given_back(*session);
    EXPECT_EQ(session->output().find('\x1b'), std::string::npos) << "nothing on the terminal";
    if (c.output == StandardOutput::Closed) continue;
    const std::string written =
        c.output == StandardOutput::File ? read_output_file() : session->piped_output();
    EXPECT_EQ(written, "");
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
