#include "app/runtime.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace inkra::app {
namespace {

using namespace std::chrono_literals;

std::unique_ptr<Runtime> make_runtime() {
  auto runtime = Runtime::create();
  EXPECT_TRUE(runtime) << runtime.error().message();
  return std::move(*runtime);
}

TEST(Runtime, RunsTasksInTurnAndShutsDownOnceTheyEnd) {
  auto runtime = make_runtime();
  auto first = runtime->spawn([] { return 1; });
  auto second = runtime->spawn([] { return std::string("two"); });
  EXPECT_EQ(first.get(), 1);
  EXPECT_EQ(second.get(), "two");
  EXPECT_TRUE(runtime->shut_down(10s));
  EXPECT_TRUE(runtime->shut_down(0ms));
}

TEST(Runtime, ShutDownGivesQueuedTasksTheirGrace) {
  auto runtime = make_runtime();
  auto slow = runtime->spawn([] {
    std::this_thread::sleep_for(20ms);
    return 7;
  });
  auto queued = runtime->spawn([] { return 8; });
  EXPECT_TRUE(runtime->shut_down(10s));
  EXPECT_EQ(slow.get(), 7);
  EXPECT_EQ(queued.get(), 8);
}

// A task that never ends by itself must not hold the shut-down, whether asked for or
// done by dropping the runtime, and when it ends after the runtime is gone its thread
// must find all it uses still alive (the sanitizer build reports any touch of freed memory).
TEST(Runtime, ShutDownLeavesABlockedTaskBehindSafely) {
  for (const bool asked : {true, false}) {
    SCOPED_TRACE(asked ? "shut_down" : "dropped");
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    auto runtime = make_runtime();
    auto blocked = runtime->spawn([opened] {
      opened.wait();
      return 3;
    });
    auto never_started = runtime->spawn([] { return 4; });

    if (asked) {
      EXPECT_FALSE(runtime->shut_down(50ms));
    }
    runtime.reset();
    gate.set_value();
    EXPECT_EQ(blocked.get(), 3);
    EXPECT_THROW(never_started.get(), std::future_error);
    // The left thread's last steps come after its task has given its result.
    std::this_thread::sleep_for(100ms);
  }
}

// The worker is made before the console's handlers are armed: it must leave the
// console's signals to the main thread and have a signal stack of its own, which the
// handlers run on when its stack overflows.
TEST(Runtime, TasksRunWithTheConsoleSignalsBlockedAndASignalStackOfTheirOwn) {
  auto runtime = make_runtime();
  auto seen = runtime->spawn([] {
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    stack_t stack{};
    sigaltstack(nullptr, &stack);
    return std::array{sigismember(&mask, SIGTERM) == 1, sigismember(&mask, SIGCONT) == 1,
                      sigismember(&mask, SIGSEGV) == 1, (stack.ss_flags & SS_DISABLE) == 0};
  });
  EXPECT_EQ(seen.get(), (std::array{true, true, false, true}));
}

}  // namespace
}  // namespace inkra::app
