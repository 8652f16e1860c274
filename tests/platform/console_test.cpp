#include "platform/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace inkra::platform {
namespace {

bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// A pseudo-terminal whose slave side the console functions use for the test's length.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0) << std::strerror(errno);
    set_console_fds({slave_, slave_});
  }
  void TearDown() override {
    ASSERT_TRUE(disable_raw_mode());
    set_console_fds({});
    close(master_);
    close(slave_);
  }

  termios settings() const {
    termios now{};
    EXPECT_EQ(tcgetattr(slave_, &now), 0);
    return now;
  }

  // Everything written to the terminal so far.
  std::string output() const {
    std::string bytes;
    char chunk[256];
    const int flags = fcntl(master_, F_GETFL);
    fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    for (ssize_t n; (n = read(master_, chunk, sizeof chunk)) > 0;) bytes.append(chunk, n);
    fcntl(master_, F_SETFL, flags);
    return bytes;
  }

  int master_ = -1;
  int slave_ = -1;
};

TEST_F(ConsoleTest, RawModeSwitchesOffLineEditingEchoSignalsAndTranslation) {
  ASSERT_TRUE(enable_raw_mode());
  const termios raw = settings();
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(raw.c_iflag & (ICRNL | IXON | INLCR | IGNCR), 0u);
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
}

TEST_F(ConsoleTest, RawModeOffRestoresTheExactSettingsFoundAtStart) {
  // Unusual settings, so a restore to some standard mode would not match.
  termios found = settings();
  found.c_iflag |= IXANY;
  found.c_lflag &= ~static_cast<tcflag_t>(ECHOK);
  found.c_cc[VINTR] = 0x07;
  found.c_cc[VTIME] = 3;
  ASSERT_EQ(tcsetattr(slave_, TCSANOW, &found), 0);
  found = settings();

  ASSERT_TRUE(enable_raw_mode());
  ASSERT_TRUE(enable_raw_mode());  // a second call must not save the raw settings
  EXPECT_FALSE(same_settings(settings(), found));
  ASSERT_TRUE(disable_raw_mode());
  EXPECT_TRUE(same_settings(settings(), found));
  ASSERT_TRUE(disable_raw_mode());  // already off: nothing to do
  EXPECT_TRUE(same_settings(settings(), found));
}

TEST_F(ConsoleTest, SwitchesWriteTheirSequences) {
  const struct {
    const char* name;
    std::function<Status()> run;
    std::string_view bytes;
  } cases[] = {
      {"enter alternate screen", enter_alternate_screen, "\x1b[?1049h"},
      {"leave alternate screen", leave_alternate_screen, "\x1b[?1049l"},
      {"mouse capture on", enable_mouse_capture, "\x1b[?1000h\x1b[?1002h\x1b[?1006h"},
      {"mouse capture off", disable_mouse_capture, "\x1b[?1006l\x1b[?1002l\x1b[?1000l"},
      {"hide cursor", hide_cursor, "\x1b[?25l"},
      {"show cursor", show_cursor, "\x1b[?25h"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.run()) << c.name;
    EXPECT_EQ(output(), c.bytes) << c.name;
  }
}

TEST_F(ConsoleTest, SizeIsTheOutputTerminalsWindowSize) {
  const winsize size{.ws_row = 31, .ws_col = 117, .ws_xpixel = 0, .ws_ypixel = 0};
  ASSERT_EQ(ioctl(slave_, TIOCSWINSZ, &size), 0);
  EXPECT_EQ(console_size(), (ConsoleSize{117, 31}));

  // A terminal that does not know its size says so with zeros, and that is no failure.
  const winsize unknown{};
  ASSERT_EQ(ioctl(slave_, TIOCSWINSZ, &unknown), 0);
  EXPECT_EQ(console_size(), (ConsoleSize{0, 0}));
}

TEST_F(ConsoleTest, RestoresTheConsoleWhenTheProgramIsTerminated) {
  const std::string full_screen = std::string(sequence::ENTER_ALTERNATE_SCREEN) +
                                  std::string(sequence::ENABLE_MOUSE_CAPTURE) +
                                  std::string(sequence::HIDE_CURSOR);
  const std::string restore = std::string(sequence::LEAVE_ALTERNATE_SCREEN) +
                              std::string(sequence::DISABLE_MOUSE_CAPTURE) +
                              std::string(sequence::SHOW_CURSOR);
  const struct {
    int signal_number;
    bool cursor_hidden_by_drawing;  // the hide written as plain output, not by hide_cursor
  } cases[] = {{SIGTERM, false}, {SIGHUP, false}, {SIGQUIT, false}, {SIGTERM, true}};
  for (const auto& c : cases) {
    const termios found = settings();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      // The child reports only through how it ends; SIGQUIT must leave no core file.
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      const auto hide = [&] {
        return c.cursor_hidden_by_drawing ? write_console(sequence::HIDE_CURSOR) : hide_cursor();
      };
      if (!enable_raw_mode() || !enter_alternate_screen() || !enable_mouse_capture() || !hide()) {
        _exit(2);
      }
      raise(c.signal_number);
      _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << c.signal_number << " status " << status;
    EXPECT_EQ(WTERMSIG(status), c.signal_number);
    EXPECT_TRUE(same_settings(settings(), found)) << "signal " << c.signal_number;
    const std::string written = output();
    EXPECT_TRUE(written.ends_with(restore)) << "signal " << c.signal_number;
    if (!c.cursor_hidden_by_drawing) {
      EXPECT_EQ(written, full_screen + restore) << "signal " << c.signal_number;
    }
  }
}

// Descriptors other than a terminal, to provoke the system's refusals.
class ConsoleFailureTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe(pipe_), 0); }
  void TearDown() override {
    set_console_fds({});
    close(pipe_[0]);
    if (pipe_[1] >= 0) close(pipe_[1]);
  }
  int pipe_[2] = {-1, -1};
};

TEST_F(ConsoleFailureTest, EachStepReportsWhatFailedWithTheSystemsReason) {
  set_console_fds({pipe_[0], pipe_[0]});  // the read end: not a terminal, not writable
  const struct {
    std::function<Status()> run;
    const char* message;
    int cause;
  } cases[] = {
      {enable_raw_mode, "Failed to enable raw mode", ENOTTY},
      {enter_alternate_screen, "Failed to enter the alternate screen", EBADF},
      {leave_alternate_screen, "Failed to leave the alternate screen", EBADF},
      {enable_mouse_capture, "Failed to enable mouse capture", EBADF},
      {disable_mouse_capture, "Failed to disable mouse capture", EBADF},
      {show_cursor, "Failed to show the cursor", EBADF},
      {hide_cursor, "Failed to hide the cursor", EBADF},
      {[] { return write_console("x"); }, "Failed to write to the console", EBADF},
      {[] { return console_size().map([](ConsoleSize) {}); }, "Failed to read the console size",
       ENOTTY},
  };
  for (const auto& c : cases) {
    const Status status = c.run();
    ASSERT_FALSE(status) << c.message;
    EXPECT_EQ(status.error().chain(),
              (std::vector<std::string>{c.message, std::strerror(c.cause)}));
  }
}

TEST_F(ConsoleFailureTest, WritingDeliversEveryByteThroughPartialWrites) {
  set_console_fds({pipe_[0], pipe_[1]});
  // Far more than a pipe holds, so the writes come back short until the reader drains.
  std::string bytes(1 << 20, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  std::string received;
  std::thread reader([&] {
    char chunk[4096];
    for (ssize_t n; (n = read(pipe_[0], chunk, sizeof chunk)) > 0;) received.append(chunk, n);
  });
  const Status written = write_console(bytes);
  close(pipe_[1]);
  pipe_[1] = -1;
  reader.join();
  ASSERT_TRUE(written);
  EXPECT_EQ(received, bytes);
}

}  // namespace
}  // namespace inkra::platform
