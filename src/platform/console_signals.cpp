#include "platform/console_signals.h"

#include <pthread.h>
#include <signal.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/console.h"
#include "platform/console_state.h"

namespace inkra::platform {

namespace detail {
namespace {

// Signals whose default action ends the program.
constexpr std::array ENDING_SIGNALS = {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGUSR1, SIGUSR2, SIGALRM};
// Signals a fault raises; the program ends with a core dump as it would have without us.
constexpr std::array CRASH_SIGNALS = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// A stack for the handlers, so that the restore still runs when the program's own stack
// has overflowed; every thread needs one of its own.
constexpr std::size_t HANDLER_STACK_SIZE = 64 * 1024;
alignas(16) char handler_stack[HANDLER_STACK_SIZE];

bool armed = false;
// The thread that armed the handlers, the one that switches the console: the only one
// that handles the console signals.
pthread_t handling_thread;
std::terminate_handler previous_terminate = nullptr;

// The steps a stop switched off, to switch on again when the program continues.
std::atomic<StepSet> suspended_steps{0};
std::atomic<bool> resumed{false};

// Records that the console came back from a stop and the screen must be drawn whole.
void note_console_resumed() {
  resumed = true;
}

// The signals that end, stop or continue the program, which the console's handlers take
// one at a time on the handling thread.
sigset_t console_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal_number : ENDING_SIGNALS) sigaddset(&set, signal_number);
  sigaddset(&set, SIGTSTP);
  sigaddset(&set, SIGCONT);
  return set;
}

// Only async-signal-safe calls in the handlers: write, tcsetattr, sigaction, sigprocmask,
// pthread_self, pthread_kill, raise, and lock-free atomics.

// A console signal that reached another thread, one a library made and that kept the
// signals open, goes on to the handling thread and waits there while a handler runs:
// two handlers at once would each find the console half switched by the other.
bool passed_to_handling_thread(int signal_number) {
  if (pthread_equal(pthread_self(), handling_thread) != 0) return false;
  pthread_kill(handling_thread, signal_number);
  return true;
}

// Gives the console back, then lets the signal's default action end the program as it
// would have without us: once the handler returns, the signal, blocked while it runs,
// arrives again with the default action.
void restore_and_reraise(int signal_number) {
  const int saved_errno = errno;
  undo_steps();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
  errno = saved_errno;
}

// The steps the stop switched off come back, once: whichever of the stop's own handler
// and the continue signal's handler (which may run on another thread) comes first.
// Returns whether this call took the console back.
bool resume_console() {
  const StepSet steps = suspended_steps.exchange(0);
  if (steps == 0) return false;
  redo_steps(steps);
  note_console_resumed();
  return true;
}

void end_by_signal(int signal_number) {
  if (!passed_to_handling_thread(signal_number)) restore_and_reraise(signal_number);
}

bool install(int signal_number, void (*handler)(int), int flags);

// Gives the console back and stops; when the program continues, takes it again.
void suspend(int signal_number) {
  if (passed_to_handling_thread(signal_number)) return;
  const int saved_errno = errno;
  suspended_steps |= undo_steps();
  signal(signal_number, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal_number);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(signal_number);  // the stop happens here, or not at all in an orphaned group
  install(signal_number, suspend, SA_RESTART);
  resume_console();
  errno = saved_errno;
}

// Also after a stop nobody could catch (SIGSTOP), the shell may have changed the input's
// settings and written over the screen: raw mode goes on again and the screen is redrawn.
void continued(int signal_number) {
  if (passed_to_handling_thread(signal_number)) return;
  const int saved_errno = errno;
  if (!resume_console() && console_state.on[static_cast<std::size_t>(ConsoleStep::RawMode)]) {
    switch_step(ConsoleStep::RawMode, true);
    note_console_resumed();
  }
  errno = saved_errno;
}

bool install(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  // No console handler interrupts another: each sees the console as the other left it.
  action.sa_mask = console_signals();
  return sigaction(signal_number, &action, nullptr) == 0;
}

bool ignored(int signal_number) {
  struct sigaction previous {};
  return sigaction(signal_number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN;
}

// Makes `stack` the calling thread's signal stack; false when the thread keeps the one
// someone else (a sanitizer) has set up already, or the system refuses.
bool take_signal_stack(char* stack, std::size_t size) {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) return false;
  stack_t ours{};
  ours.ss_sp = stack;
  ours.ss_size = size;
  return sigaltstack(&ours, nullptr) == 0;
}

// A signal stack for the thread that makes it, given up before its memory is freed.
class ThreadSignalStack {
 public:
  ThreadSignalStack()
      : memory_(std::make_unique<char[]>(HANDLER_STACK_SIZE)),
        taken_(take_signal_stack(memory_.get(), HANDLER_STACK_SIZE)) {}
  ~ThreadSignalStack() {
    if (!taken_) return;
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
  }
  ThreadSignalStack(const ThreadSignalStack&) = delete;
  ThreadSignalStack& operator=(const ThreadSignalStack&) = delete;

 private:
  std::unique_ptr<char[]> memory_;
  bool taken_;
};

[[noreturn]] void restore_and_terminate() {
  undo_steps();
  if (previous_terminate != nullptr) previous_terminate();
  std::abort();
}

}  // namespace

Status arm_console_signal_restore() {
  if (armed) return {};
  take_signal_stack(handler_stack, sizeof handler_stack);
  handling_thread = pthread_self();
  int failure = 0;
  const auto install_unless_ignored = [&](int signal_number, void (*handler)(int), int flags) {
    // A signal the program was started to ignore (nohup) stays ignored.
    if (!ignored(signal_number) && !install(signal_number, handler, flags) && failure == 0) {
      failure = errno;
    }
  };
  for (const int signal_number : ENDING_SIGNALS) {
    install_unless_ignored(signal_number, end_by_signal, 0);
  }
  for (const int signal_number : CRASH_SIGNALS) {
    // The flags are bits of an int field; SA_RESETHAND is its sign bit.
    install_unless_ignored(signal_number, restore_and_reraise,
                           static_cast<int>(SA_ONSTACK | SA_RESETHAND));
  }
  install_unless_ignored(SIGTSTP, suspend, SA_RESTART);
  install_unless_ignored(SIGCONT, continued, SA_RESTART);
  if (failure != 0) {
    return fail("Failed to install the console's signal handlers", Error(std::strerror(failure)));
  }
  previous_terminate = std::set_terminate(restore_and_terminate);
  armed = true;
  return {};
}

}  // namespace detail

bool take_console_resumed() {
  return detail::resumed.exchange(false);
}

Result<std::thread> start_background_thread(std::function<void()> body) {
  // A thread starts with the signal mask of the one that makes it, so the signals are
  // never open in it, not even before its first instruction.
  const sigset_t blocked = detail::console_signals();
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  Result<std::thread> started;
  try {
    started = std::thread([body = std::move(body)] {
      const detail::ThreadSignalStack stack;
      body();
    });
  } catch (const std::system_error& e) {
    started = fail("Failed to start a thread", Error(e.what()));
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return started;
}

}  // namespace inkra::platform
