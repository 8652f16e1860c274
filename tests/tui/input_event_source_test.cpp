/*
 * Exercises the event source against the slave side of a raw pseudo-terminal while the test writes
 * keystrokes into the master side, so real byte timing and descriptor errors reach it. Each test
 * builds its own source on the slave descriptor. wait_for_event returns a result whose inner bool
 * says whether input is ready, and read_event returns the next decoded event. Failures carry a
 * chain of messages, outermost context first.
 */
#include "tui/input_event_source.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace inkra::tui {
namespace {

using namespace std::chrono_literals;

// A pseudo-terminal: the test types into the master, the source reads the slave.
class EventSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // openpty sets errno on failure, so strerror names the cause in the assertion message.
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0) << std::strerror(errno);
    termios raw{};
    ASSERT_EQ(tcgetattr(slave_, &raw), 0);
    // Raw mode turns off line buffering and signal characters, so each written byte reaches the
    // source at once and 0x03 arrives as a byte rather than raising a signal.
    cfmakeraw(&raw);
    ASSERT_EQ(tcsetattr(slave_, TCSANOW, &raw), 0);
  }
  void TearDown() override {
    // A test may already have closed the master and set it to -1; the check avoids closing it
    // twice.
    if (master_ >= 0) close(master_);
    close(slave_);
  }

  void type(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  int master_ = -1;
  int slave_ = -1;
};

TEST_F(EventSourceTest, NothingTypedMeansNoEventWithinTheLimit) {
  EventSource source(slave_);
  // A zero limit only polls. The outer result being set means the wait itself worked, and the
  // inner false means no input was there.
  const auto ready = source.wait_for_event(0ms);
  ASSERT_TRUE(ready);
  EXPECT_FALSE(*ready);
}

TEST_F(EventSourceTest, HandsOutTypedEventsOneAtATime) {
  EventSource source(slave_);
  // All three keys go in one write, so the loop checks that the source splits them and hands out
  // one per read.
  type("q\x1b[1;5A\x03");
  std::vector<Event> events;
  for (int i = 0; i < 3; ++i) {
    const auto ready = source.wait_for_event(1s);
    ASSERT_TRUE(ready);
    ASSERT_TRUE(*ready);
    const auto event = source.read_event();
    ASSERT_TRUE(event);
    events.push_back(*event);
  }
  EXPECT_EQ(events, (std::vector<Event>{
                        KeyEvent{KeyCode::character('q')},
                        KeyEvent{KeyCode::of(KeyKind::Up), Modifiers::Control},
                        KeyEvent{KeyCode::character('c'), Modifiers::Control},
                    }));
}

TEST_F(EventSourceTest, ALoneEscIsTheEscKeyOnceNothingFollows) {
  EventSource source(slave_);
  type("\x1b");
  // There is no wait before this read: read_event must settle the lone escape byte as Esc on its
  // own once no further bytes arrive.
  const auto event = source.read_event();
  ASSERT_TRUE(event);
  EXPECT_EQ(*event, Event{KeyEvent{KeyCode::of(KeyKind::Esc)}});
}

TEST_F(EventSourceTest, FailuresOfTheInputAreErrors) {
  EventSource source(slave_);
  close(master_);  // the terminal hangs up
  master_ = -1;
  const auto hung_up = source.wait_for_event(1s);
  ASSERT_FALSE(hung_up);
  EXPECT_EQ(hung_up.error().chain(), (std::vector<std::string>{"Failed to read console input",
                                                               "The console input has ended"}));

  int fd = dup(slave_);
  ASSERT_GE(fd, 0);
  // Duplicating and closing leaves a number that is surely not open, so the failure comes from the
  // wait step with EBADF.
  close(fd);  // a descriptor number that is not open at all
  EventSource closed(fd);
  const auto gone = closed.read_event();
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.error().chain(),
            (std::vector<std::string>{"Failed to wait for console input", std::strerror(EBADF)}));
}

}  // namespace
}  // namespace inkra::tui
