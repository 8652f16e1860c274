/*
 * Checks the pseudo-terminal harness against /bin/sh. The first scenario drives a shell that
 * switches to the alternate screen, prints a coloured bold word, waits for a line and switches
 * back; it then checks cells, search, exit status and terminal modes. The second runs a command
 * over pipes and checks that its output, error text and exit status come back apart.
 */
#include <gtest/gtest.h>

#include "e2e/pty_session.h"

namespace inkra::e2e {
namespace {

// The harness itself, on programs every machine has: a broken harness would make every
// scenario fail for the wrong reason.
TEST(Harness, ReadsScreenColoursAndModes) {
  std::string error;
  auto session =
      PtySession::start({.program = "/bin/sh",
                         .args = {"-c",
                                  "printf '\\033[?1049h\\033[38;2;1;2;3;1mhi\\033[0m'; read x; "
                                  "printf '\\033[?1049lbye'"},
                         .env = {},
                         .rows = 5,
                         .columns = 20},
                        &error);
  ASSERT_TRUE(session) << error;
  ASSERT_TRUE(session->wait_for_text("hi"));
  EXPECT_TRUE(session->alternate_screen());
  const ScreenCell h = session->cell(0, 0);
  EXPECT_EQ(h.text, "h");
  // The 38;2;1;2;3 sequence sets red 1, green 2 and blue 3, which the session packs as 0x010203.
  EXPECT_EQ(h.fg, 0x010203u);
  EXPECT_TRUE(h.bold);
  EXPECT_EQ(session->find("i"), (std::pair{0, 1}));
  // The carriage return ends the shell's `read`, so it leaves the alternate screen and prints
  // "bye" before exiting with status 0.
  session->type("\r");
  EXPECT_EQ(session->wait_exit(), 0);
  EXPECT_FALSE(session->alternate_screen());
  EXPECT_NE(session->output().find("bye"), std::string::npos);
  EXPECT_TRUE(session->terminal_cooked());
}

TEST(Harness, RunCommandSeparatesStreams) {
  const CommandResult result =
      run_command("/bin/sh", {"-c", "echo out; echo err >&2; exit 3"}, {{"UNUSED", "1"}});
  EXPECT_EQ(result.exit_status, 3);
  EXPECT_EQ(result.standard_output, "out\n");
  EXPECT_EQ(result.standard_error, "err\n");
}

}  // namespace
}  // namespace inkra::e2e
