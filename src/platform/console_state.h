#pragma once

#include <termios.h>

#include <array>
#include <atomic>
#include <string_view>

#include "base/error.h"

// What the console functions have switched on, kept where a signal handler, on any
// thread, can read and undo it. Everything declared here is async-signal-safe unless it
// says otherwise.
namespace inkra::platform::detail {

static_assert(std::atomic<int>::is_always_lock_free, "signal handlers need lock-free atomics");

// The switches of full-screen mode, in the order a full-screen run turns them on.
enum class ConsoleStep : int { RawMode, AlternateScreen, MouseCapture, CursorHidden, AutowrapOff };
inline constexpr std::array<ConsoleStep, 5> CONSOLE_STEPS = {
    ConsoleStep::RawMode, ConsoleStep::AlternateScreen, ConsoleStep::MouseCapture,
    ConsoleStep::CursorHidden, ConsoleStep::AutowrapOff};

// A set of steps, one bit each.
using StepSet = unsigned;
constexpr StepSet step_bit(ConsoleStep step) {
  return 1u << static_cast<unsigned>(step);
}

struct ConsoleState {
  std::atomic<int> input_fd{0};
  std::atomic<int> output_fd{1};
  std::array<std::atomic<bool>, CONSOLE_STEPS.size()> on{};  // indexed by ConsoleStep
  termios saved{};  // the input's settings from before raw mode; valid while raw mode is on
  termios raw{};    // the settings raw mode applies
};

// The one console state of the process.
extern ConsoleState console_state;

// Writes every byte to the console's output, resuming after interruptions and partial
// writes; 0, or the errno of the failed write.
int write_all(std::string_view bytes);

// Switches one step on or off and records it: a step is recorded as on before it is
// switched on, so a signal arriving meanwhile still undoes it, and as off only once it
// is off. Raw mode applies `raw` or `saved`, which the caller has filled. 0, or the errno
// of the failure (a step that fails to switch on is recorded as off again).
int switch_step(ConsoleStep step, bool on);

// The step that failed first while undoing, and the system's reason.
struct StepFailure {
  ConsoleStep step = ConsoleStep::RawMode;
  int error_number = 0;
};

// Switches off every step that is on, the last one switched on first, trying each even
// after one has failed, so the rest of the console still comes back. Returns the steps
// that were on; the first failure goes to `failure` when one is given.
StepSet undo_steps(StepFailure* failure = nullptr);

// Switches the steps of `steps` on again, in their order, as `undo_steps` found them.
void redo_steps(StepSet steps);

// Installs, once, the handlers that give the console back before a signal ends or stops
// the program, or an exception nothing catches ends it, and that take it again when the
// program continues after a stop; later calls do nothing. Not async-signal-safe.
Status arm_console_signal_restore();

}  // namespace inkra::platform::detail
