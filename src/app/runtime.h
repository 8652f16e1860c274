#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "base/error.h"

namespace inkra::app {

// The program's small runtime: one worker thread that runs background tasks in turn.
// Dropping it waits for every task already handed to it, so the process never ends
// in the middle of one.
class Runtime {
 public:
  // A runtime with its worker started, or the reason the thread could not be made.
  static Result<std::unique_ptr<Runtime>> create();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Queues `task` for the worker; its result (or the exception it ended with) arrives
  // through the future, whose destructor never waits.
  template <class F>
  auto spawn(F task) -> std::future<decltype(task())> {
    using T = decltype(task());
    auto job = std::make_shared<std::packaged_task<T()>>(std::move(task));
    std::future<T> result = job->get_future();
    enqueue([job] { (*job)(); });
    return result;
  }

 private:
  Runtime() = default;
  void enqueue(std::function<void()> job);
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace inkra::app
