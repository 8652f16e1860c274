/*
 * Checks that TerminalBackend reads the window size and writes bytes through the console
 * descriptors set by platform::set_console_fds. The fixture points both console input and output
 * at the screen side of a fresh pseudo-terminal and reads what was written from the controller
 * side.
 */
#include "tui/terminal_backend.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

#include "platform/console.h"

namespace inkra::tui {
namespace {

// Points the console at a fresh pseudo-terminal for one test and back to the standard
// descriptors afterwards.
class TerminalBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(openpty(&controller_, &screen_, nullptr, nullptr, nullptr), 0);
    platform::set_console_fds({.input = screen_, .output = screen_});
  }
  void TearDown() override {
    // The console descriptors are reset before the pseudo-terminal is closed, so no later code
    // uses closed descriptors.
    platform::set_console_fds({});
    close(screen_);
    close(controller_);
  }

  int controller_ = -1;
  int screen_ = -1;
};

TEST_F(TerminalBackendTest, SizeAndBytesGoThroughTheConsole) {
  const winsize size{.ws_row = 24, .ws_col = 81, .ws_xpixel = 0, .ws_ypixel = 0};
  // The window size is set on the pseudo-terminal itself; size then reports columns as width and
  // rows as height.
  ASSERT_EQ(ioctl(screen_, TIOCSWINSZ, &size), 0);
  TerminalBackend backend;
  EXPECT_EQ(backend.size(), (Size{81, 24}));

  ASSERT_TRUE(backend.write("\x1b[1;1Hab"));
  // Bytes reach the controller side only after flush, so the read below depends on it.
  ASSERT_TRUE(backend.flush());
  // 16 bytes is more than the 8 expected, so the single read can take the whole sequence.
  std::string received(16, '\0');
  const ssize_t got = read(controller_, received.data(), received.size());
  ASSERT_GT(got, 0);
  received.resize(static_cast<std::size_t>(got));
  EXPECT_EQ(received, "\x1b[1;1Hab");
}

TEST(TerminalBackend, OutputThatIsNoTerminalHasNoSize) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  platform::set_console_fds({.input = pipe_ends[0], .output = pipe_ends[1]});
  TerminalBackend backend;
  // A pipe has no window size, so size yields nothing.
  EXPECT_FALSE(backend.size());
  platform::set_console_fds({});
  close(pipe_ends[0]);
  close(pipe_ends[1]);
}

}  // namespace
}  // namespace inkra::tui
