#pragma once

#include "base/error.h"

namespace inkra::platform {

// The owner of full-screen mode for one run: it switches the console on step by step
// and gives back exactly what it switched on, whichever way the run ends. The console
// functions record every step in one state, which the signal and termination handlers
// undo too, so a guard, its error paths and those handlers never disagree about it.
class ConsoleGuard {
 public:
  ConsoleGuard() = default;
  ConsoleGuard(const ConsoleGuard&) = delete;
  ConsoleGuard& operator=(const ConsoleGuard&) = delete;
  // Gives back whatever is still on, dropping any failure.
  ~ConsoleGuard();

  // Switches on raw mode, the alternate screen, mouse capture, a hidden cursor and
  // autowrap off, in this order. When a step fails, the steps already done are undone, the last
  // first, and the failed step's error is returned.
  Status enter_full_screen();

  // Gives the console back as `restore_console` does; the first failure.
  Status restore();
};

}  // namespace inkra::platform
