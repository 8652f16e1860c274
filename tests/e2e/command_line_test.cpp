/*
 * Runs the built program end to end through the ProgramTest fixture. With single arguments it
 * checks exact output, error text and exit status; in an interactive session it checks what is
 * printed on quitting.
 */
#include <gtest/gtest.h>

#include "base/build_settings.h"
#include "e2e/program_fixture.h"

namespace inkra::e2e {
namespace {

using CommandLine = ProgramTest;

// Compared byte for byte, so the version and every space of the layout must match what the program
// prints.
constexpr std::string_view HELP =
    "inkra 0.1.10 \u2014 Terminal client for the INKRA blogging platform\n"
    "\n"
    "Usage: inkra [command]\n"
    "\n"
    "Commands:\n"
    "  update       Update to the latest version\n"
    "\n"
    "Options:\n"
    "  -V, --version  Print version\n"
    "  -h, --help     Print help\n";

// Only the first word matters and matching is case-sensitive. Unknown words, even an empty one,
// still exit with status 0, go to standard error, and have the escape byte replaced.
TEST_F(CommandLine, WordsAndTheirStreams) {
  struct Case {
    std::vector<std::string> args;
    std::string_view standard_output;
    std::string_view standard_error;
  };
  const Case cases[] = {
      {{"-V"}, "inkra 0.1.10\n", ""},
      {{"--version", "extra", "words"}, "inkra 0.1.10\n", ""},
      {{"-h"}, HELP, ""},
      {{"--help"}, HELP, ""},
      {{"--VERSION"}, "", "Unknown command: --VERSION\nRun 'inkra --help' for usage.\n"},
      {{"-v"}, "", "Unknown command: -v\nRun 'inkra --help' for usage.\n"},
      {{"help"}, "", "Unknown command: help\nRun 'inkra --help' for usage.\n"},
      {{""}, "", "Unknown command: \nRun 'inkra --help' for usage.\n"},
      {{"\x1b[2J"}, "", "Unknown command: \uFFFD[2J\nRun 'inkra --help' for usage.\n"},
  };
  for (const Case& c : cases) {
    const CommandResult result = run(c.args);
    EXPECT_EQ(result.exit_status, 0) << c.args[0];
    EXPECT_EQ(result.standard_output, c.standard_output) << c.args[0];
    EXPECT_EQ(result.standard_error, c.standard_error) << c.args[0];
  }
  // None of these commands may send a request to the service.
  EXPECT_TRUE(service.requests().empty());
}

TEST_F(CommandLine, QuittingPrintsTheBannerAfterRestoringTheConsole) {
  auto session = start();
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->wait_for_text("Login with email"));
  EXPECT_TRUE(session->alternate_screen());
  expect_clean_exit(*session, keys::ESC);
  const std::string& out = session->output();
  // The banner is searched from the last switch back to the normal screen, so it only counts if
  // printed after the console was restored.
  const auto left = out.rfind("\x1b[?1049l");
  ASSERT_NE(left, std::string::npos);
  const std::string banner =
      "\r\n  \x1b[38;2;122;162;247;1m  I N K R A\x1b[0m\r\n\r\n"
      "  \x1b[38;2;86;95;137;3m  Write, publish, done.\x1b[0m\r\n\r\n"
      "  \x1b[38;2;86;95;137m  " +
      std::string(build::WEB_ADDRESS) + "\x1b[0m\r\n\r\n";
  EXPECT_NE(out.find(banner, left), std::string::npos);
}

}  // namespace
}  // namespace inkra::e2e
