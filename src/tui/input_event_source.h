#pragma once

#include <chrono>
#include <deque>
#include <optional>

#include "base/error.h"
#include "tui/input_decoder.h"
#include "tui/input_event.h"

namespace inkra::tui {

// Reads the terminal's input descriptor and hands out its events one at a time. A lone
// ESC is held back until ESC_WAIT has passed without another byte, then it is the Esc key.
class EventSource {
 public:
  // How long bytes that could begin a longer sequence wait for the rest of it.
  static constexpr std::chrono::milliseconds ESC_WAIT{30};

  // Reads from `input_fd` (a terminal in raw mode, or any readable descriptor).
  explicit EventSource(int input_fd = 0) : fd_(input_fd) {}

  // Waits at most `limit` for an event; returns whether one is ready for `read_event`. An
  // error when waiting or reading fails or the input has ended.
  Result<bool> wait_for_event(std::chrono::milliseconds limit);

  // The next event, waiting as long as it takes; an error as for `wait_for_event`.
  Result<Event> read_event();

 private:
  using Clock = std::chrono::steady_clock;

  Status fill(std::optional<Clock::time_point> deadline);
  Result<bool> wait_readable(std::optional<Clock::time_point> wake);
  Status read_available();

  int fd_;
  InputDecoder decoder_;
  std::deque<Event> ready_;
  Clock::time_point pending_since_{};
};

}  // namespace inkra::tui
