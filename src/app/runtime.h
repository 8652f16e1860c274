#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "base/error.h"

namespace inkra::app {

// The program's small runtime: one worker thread that runs background tasks in turn.
// Shutting it down gives the tasks a moment, not a wait: a task still running then is
// left to end on its own thread, which touches only what the runtime shares with it.
class Runtime {
 public:
  // How long dropping the runtime or ending the process waits for its tasks.
  static constexpr std::chrono::milliseconds SHUTDOWN_GRACE{250};

  // A runtime with its worker started, or the reason the thread could not be made.
  static Result<std::unique_ptr<Runtime>> create();
  // Shuts down with SHUTDOWN_GRACE unless that was done.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Queues `task` for the worker; its result (or the exception it ended with) arrives
  // through the future, whose destructor never waits. Expects the runtime not shut down.
  template <class F>
  auto spawn(F task) -> std::future<decltype(task())> {
    using T = decltype(task());
    auto job = std::make_shared<std::packaged_task<T()>>(std::move(task));
    std::future<T> result = job->get_future();
    enqueue([job] { (*job)(); });
    return result;
  }

  // Waits up to `grace` for every task handed over; then the worker takes no further
  // task, a task still running is left to finish unobserved, and tasks not started are
  // dropped (their futures report a broken promise). True when every task has ended.
  bool shut_down(std::chrono::milliseconds grace);

 private:
  struct Shared;
  Runtime();
  void enqueue(std::function<void()> job);

  std::shared_ptr<Shared> shared_;
  std::thread worker_;
  std::optional<bool> settled_;  // set by shut_down
};

// Ends the process with `status` after shutting the runtime down with SHUTDOWN_GRACE.
// When a task is still running, its thread may yet use the libraries' global state, so
// the process then ends at once, after flushing standard output and error, without the
// exit handlers and static destructors that would free that state under it.
[[noreturn]] void exit_process(std::unique_ptr<Runtime> runtime, int status);

}  // namespace inkra::app
