/*
 * Waits on the input descriptor with poll, reads what is there, feeds it to the decoder and queues
 * the decoded events. Both public calls go through fill, which loops until an event is queued.
 * With a deadline it may return with none; without one it returns only with an event or an error.
 * Bytes the decoder holds back are flushed once ESC_WAIT has passed since the read that left them
 * pending, so poll wakes at that moment or at the caller's deadline, whichever comes first.
 */
#include "tui/input_event_source.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

namespace inkra::tui {

namespace {

constexpr const char* WAIT_FAILED = "Failed to wait for console input";
constexpr const char* READ_FAILED = "Failed to read console input";

Error system_error(int error_number) {
  return Error(std::strerror(error_number));
}

// Milliseconds for poll: 0 for a moment already past, and 1.2 ms left becomes 2. More than a
// minute is cut to 60000, after which fill simply waits again.
int poll_timeout(std::chrono::steady_clock::duration left) {
  if (left <= left.zero()) return 0;
  // Rounded up, so the wait never ends just before the moment it waits for.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return ms > 60'000 ? 60'000 : static_cast<int>(ms);
}

}  // namespace

Result<bool> EventSource::wait_for_event(std::chrono::milliseconds limit) {
  if (auto filled = fill(Clock::now() + limit); !filled) return forward_error(filled);
  return !ready_.empty();
}

Result<Event> EventSource::read_event() {
  if (auto filled = fill(std::nullopt); !filled) return forward_error(filled);
  // fill without a deadline succeeds only once an event is queued, so the front exists.
  Event event = std::move(ready_.front());
  ready_.pop_front();
  return event;
}

Status EventSource::fill(std::optional<Clock::time_point> deadline) {
  while (ready_.empty()) {
    const auto now = Clock::now();
    std::optional<Clock::time_point> wake = deadline;
    if (decoder_.pending()) {
      const auto decide_at = pending_since_ + ESC_WAIT;
      // A flush leaves nothing pending, so the next turn returns the flushed events or waits
      // without this wake time.
      if (now >= decide_at) {
        std::vector<Event> events;
        decoder_.flush(events);
        ready_.insert(ready_.end(), events.begin(), events.end());
        continue;
      }
      if (!wake || decide_at < *wake) wake = decide_at;
    }
    auto readable = wait_readable(wake);
    if (!readable) return forward_error(readable);
    if (*readable) {
      if (auto read = read_available(); !read) return read;
    }
    // A stream of bytes that decode to nothing must not hold the caller past its limit.
    const bool decide_due = decoder_.pending() && Clock::now() >= pending_since_ + ESC_WAIT;
    if (deadline && Clock::now() >= *deadline && !decide_due) break;
  }
  return {};
}

Result<bool> EventSource::wait_readable(std::optional<Clock::time_point> wake) {
  for (;;) {
    pollfd watched{fd_, POLLIN, 0};
    const int timeout = wake ? poll_timeout(*wake - Clock::now()) : -1;
    const int ready = ::poll(&watched, 1, timeout);
    if (ready < 0) {
      // An interrupted poll is retried, with the timeout recomputed from the same wake time.
      if (errno == EINTR) continue;
      return fail(WAIT_FAILED, system_error(errno));
    }
    if (ready == 0) return false;
    if ((watched.revents & POLLNVAL) != 0) return fail(WAIT_FAILED, system_error(EBADF));
    // Hang-up and error conditions are left to the read, which reports them.
    return true;
  }
}

Status EventSource::read_available() {
  std::array<char, 4096> chunk;
  for (;;) {
    const ssize_t count = ::read(fd_, chunk.data(), chunk.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      // A non-blocking descriptor that has nothing after all returns without events.
      if (errno == EAGAIN || errno == EWOULDBLOCK) return {};
      return fail(READ_FAILED, system_error(errno));
    }
    if (count == 0) return fail(READ_FAILED, Error("The console input has ended"));
    std::vector<Event> events;
    decoder_.feed(std::string_view(chunk.data(), static_cast<std::size_t>(count)), events);
    ready_.insert(ready_.end(), events.begin(), events.end());
    // Only a read that leaves bytes pending restarts the ESC_WAIT timer, so each such chunk gives
    // a held sequence another full wait.
    if (decoder_.pending()) pending_since_ = Clock::now();
    return {};
  }
}

}  // namespace inkra::tui
