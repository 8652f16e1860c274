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
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/console_guard.h"
#include "platform/console_signals.h"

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
    for (ssize_t n; (n = read(master_, chunk, sizeof chunk)) > 0;)
      bytes.append(chunk, static_cast<std::size_t>(n));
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
      {"autowrap off", disable_autowrap, "\x1b[?7l"},
      {"autowrap on", enable_autowrap, "\x1b[?7h"},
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

std::string concat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (const auto part : parts) out += part;
  return out;
}

// What a full-screen start writes, and what giving the console back writes: the steps
// undone in reverse.
const std::string FULL_SCREEN =
    concat({sequence::ENTER_ALTERNATE_SCREEN, sequence::ENABLE_MOUSE_CAPTURE, sequence::HIDE_CURSOR,
            sequence::DISABLE_AUTOWRAP});
const std::string RESTORE =
    concat({sequence::ENABLE_AUTOWRAP, sequence::SHOW_CURSOR, sequence::DISABLE_MOUSE_CAPTURE,
            sequence::LEAVE_ALTERNATE_SCREEN});

volatile int stack_depth_limit = 1 << 30;

// Recurses until the stack runs out.
int exhaust_stack(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  return depth < stack_depth_limit ? exhaust_stack(depth + 1) + frame[0] : 0;
}

TEST_F(ConsoleTest, GuardSwitchesOnInOrderAndGivesBackInReverse) {
  const termios found = settings();
  {
    ConsoleGuard console;
    ASSERT_TRUE(console.enter_full_screen());
    EXPECT_EQ(output(), FULL_SCREEN);
    EXPECT_EQ(settings().c_lflag & (ICANON | ECHO), 0u);
    ASSERT_TRUE(console.restore());
    EXPECT_EQ(output(), RESTORE);
    EXPECT_TRUE(same_settings(settings(), found));
  }
  EXPECT_EQ(output(), "") << "a guard given back has nothing left to undo";

  {
    ConsoleGuard console;
    ASSERT_TRUE(console.enter_full_screen());
  }
  EXPECT_EQ(output(), FULL_SCREEN + RESTORE) << "leaving the scope gives the console back";
  EXPECT_TRUE(same_settings(settings(), found));
}

TEST_F(ConsoleTest, AFailedStepUndoesTheStepsDoneBeforeIt) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  set_console_fds({slave_, ends[0]});  // the read end: raw mode works, writing fails
  const termios found = settings();
  {
    ConsoleGuard console;
    const Status on = console.enter_full_screen();
    ASSERT_FALSE(on);
    EXPECT_EQ(on.error().chain(), (std::vector<std::string>{"Failed to enter the alternate screen",
                                                            std::strerror(EBADF)}));
    EXPECT_TRUE(same_settings(settings(), found));
    // A step recorded as on would have to be written off, which fails on this output.
    EXPECT_TRUE(console.restore()) << "nothing is left on";
  }
  set_console_fds({slave_, slave_});
  close(ends[0]);
  close(ends[1]);
}

TEST_F(ConsoleTest, EndingAndCrashingGiveTheConsoleBackFirst) {
  const struct {
    const char* name;
    int signal_number;  // the signal the program ends with
    std::function<void()> end_the_program;
  } cases[] = {
      {"SIGTERM", SIGTERM, [] { raise(SIGTERM); }},
      {"SIGHUP", SIGHUP, [] { raise(SIGHUP); }},
      {"SIGQUIT", SIGQUIT, [] { raise(SIGQUIT); }},
      {"SIGINT", SIGINT, [] { raise(SIGINT); }},
      {"SIGUSR1", SIGUSR1, [] { raise(SIGUSR1); }},
      {"SIGUSR2", SIGUSR2, [] { raise(SIGUSR2); }},
      {"SIGALRM", SIGALRM, [] { raise(SIGALRM); }},
      {"SIGSEGV", SIGSEGV, [] { raise(SIGSEGV); }},
      {"SIGBUS", SIGBUS, [] { raise(SIGBUS); }},
      {"SIGFPE", SIGFPE, [] { raise(SIGFPE); }},
      {"SIGILL", SIGILL, [] { raise(SIGILL); }},
      {"SIGABRT", SIGABRT, [] { raise(SIGABRT); }},
      {"stack overflow", SIGSEGV, [] { exhaust_stack(0); }},
      {"stack overflow on a background thread", SIGSEGV,
       [] {
         auto thread = start_background_thread([] { exhaust_stack(0); });
         if (thread) thread->join();
       }},
      {"uncaught exception", SIGABRT, [] { std::thread([] { throw std::bad_alloc(); }).join(); }},
      // With the abort signal's handler out of the way, the termination handler alone
      // gives the console back.
      {"uncaught exception, abort signal ignored", SIGABRT,
       [] {
         signal(SIGABRT, SIG_IGN);
         std::thread([] { throw std::bad_alloc(); }).join();
       }},
      // The drawing may show and hide the cursor itself: it is shown whatever it did last.
      {"cursor hidden by a drawing", SIGTERM,
       [] {
         (void)write_console(sequence::SHOW_CURSOR);
         (void)write_console(sequence::HIDE_CURSOR);
         raise(SIGTERM);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const termios found = settings();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      // The child reports only through how it ends, and leaves no core file.
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      ConsoleGuard console;
      if (!console.enter_full_screen()) _exit(2);
      c.end_the_program();
      _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), c.signal_number);
    EXPECT_TRUE(same_settings(settings(), found));
    const std::string written = output();
    EXPECT_TRUE(written.starts_with(FULL_SCREEN));
    EXPECT_TRUE(written.ends_with(RESTORE));
  }
}

// A thread a library made keeps the signals open; one arriving there while the main
// thread holds them off (as it does while a handler runs) must wait for the main thread,
// not switch the console back under it.
TEST_F(ConsoleTest, AConsoleSignalOnAnotherThreadWaitsForTheMainThread) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    ConsoleGuard console;
    if (!console.enter_full_screen()) _exit(2);
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, nullptr);
    std::thread([&term] {
      pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
      raise(SIGTERM);
    }).join();
    (void)write_console("still full screen");
    pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(output(), FULL_SCREEN + "still full screen" + RESTORE);
}

TEST(BackgroundThread, LeavesTheConsoleSignalsToTheThreadThatMadeIt) {
  const auto blocked_here = [](int signal_number) {
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, signal_number) == 1;
  };
  std::vector<int> blocked;
  auto thread = start_background_thread([&] {
    for (const int signal_number : {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGUSR1, SIGUSR2, SIGALRM,
                                    SIGTSTP, SIGCONT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
      if (blocked_here(signal_number)) blocked.push_back(signal_number);
    }
  });
  ASSERT_TRUE(thread);
  thread->join();
  // The signals of a fault stay open: a fault blocked is an end without any handler.
  EXPECT_EQ(blocked, (std::vector<int>{SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGUSR1, SIGUSR2, SIGALRM,
                                       SIGTSTP, SIGCONT}));
  EXPECT_FALSE(blocked_here(SIGTERM)) << "the maker's own signals stay as they were";
}

TEST_F(ConsoleTest, AStopGivesTheConsoleBackAndContinuingTakesItAgain) {
  const termios found = settings();
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // A group of its own below a parent of the same session: not orphaned, so it stops.
    setpgid(0, 0);
    ConsoleGuard console;
    if (!console.enter_full_screen()) _exit(2);
    raise(SIGTSTP);
    termios now{};
    const bool raw_again = tcgetattr(slave_, &now) == 0 && (now.c_lflag & ICANON) == 0;
    const bool resumed_once = take_console_resumed() && !take_console_resumed();
    _exit(raw_again && resumed_once ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
  EXPECT_TRUE(same_settings(settings(), found));
  EXPECT_EQ(output(), FULL_SCREEN + RESTORE);

  ASSERT_EQ(kill(child, SIGCONT), 0);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "raw mode again, and the resume seen once";
  EXPECT_EQ(output(), FULL_SCREEN);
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
      {disable_autowrap, "Failed to disable autowrap", EBADF},
      {enable_autowrap, "Failed to enable autowrap", EBADF},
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
    for (ssize_t n; (n = read(pipe_[0], chunk, sizeof chunk)) > 0;)
      received.append(chunk, static_cast<std::size_t>(n));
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
