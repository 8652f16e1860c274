#include "app/runtime.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "platform/console_signals.h"

namespace inkra::app {

// What the worker thread uses: it holds its own reference, so a worker left running
// after the runtime is gone never touches freed memory.
struct Runtime::Shared {
  std::mutex mutex;
  std::condition_variable wake;   // a job arrived, or stop was asked
  std::condition_variable ended;  // the worker returned
  std::deque<std::function<void()>> jobs;
  bool stopping = false;   // end once the queue is empty
  bool abandoned = false;  // end after the running job, dropping the queue
  bool worker_done = false;

  void work() {
    while (true) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || abandoned || !jobs.empty(); });
        if (abandoned || jobs.empty()) break;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      job();
    }
    std::deque<std::function<void()>> dropped;
    {
      std::lock_guard lock(mutex);
      dropped.swap(jobs);
      worker_done = true;
    }
    ended.notify_all();
  }
};

Runtime::Runtime() : shared_(std::make_shared<Shared>()) {}

Result<std::unique_ptr<Runtime>> Runtime::create() {
  std::unique_ptr<Runtime> runtime(new Runtime());
  // Made before the console's handlers are armed, and running whatever a task does: the
  // worker leaves the console's signals to the main thread and has its own signal stack.
  auto worker = platform::start_background_thread([shared = runtime->shared_] { shared->work(); });
  if (!worker) return forward_error(worker);
  runtime->worker_ = std::move(*worker);
  return runtime;
}

Runtime::~Runtime() {
  if (!settled_) shut_down(SHUTDOWN_GRACE);
}

void Runtime::enqueue(std::function<void()> job) {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->jobs.push_back(std::move(job));
  }
  shared_->wake.notify_one();
}

bool Runtime::shut_down(std::chrono::milliseconds grace) {
  if (settled_) return *settled_;
  Shared& shared = *shared_;
  bool done = false;
  {
    std::unique_lock lock(shared.mutex);
    shared.stopping = true;
    shared.wake.notify_all();
    done = shared.ended.wait_for(lock, grace, [&] { return shared.worker_done; });
    if (!done) shared.abandoned = true;
  }
  if (done) {
    worker_.join();
  } else {
    worker_.detach();
  }
  settled_ = done;
  return done;
}

void exit_process(std::unique_ptr<Runtime> runtime, int status) {
  const bool settled = runtime->shut_down(Runtime::SHUTDOWN_GRACE);
  if (settled) {
    runtime.reset();
    std::exit(status);
  }
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace inkra::app
