#pragma once

#include <functional>
#include <thread>

#include "base/error.h"

// Threads besides the main one, kept out of the console's signal handling: the signals
// that end, stop or continue the program are handled on the thread that switched the
// console, one at a time, and a thread that overflows its stack still gives the
// console back.
namespace inkra::platform {

// Starts a thread running `body` with those signals blocked and with a signal stack of
// its own for the crash handlers; an error when the system cannot make the thread.
Result<std::thread> start_background_thread(std::function<void()> body);

}  // namespace inkra::platform
