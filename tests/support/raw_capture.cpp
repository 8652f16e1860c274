/*
 * Serves one connection on a loopback port the kernel chooses: a background thread accepts it,
 * reads until the end of the request head, sends the fixed answer, and either closes at once or
 * waits to see whether the client hangs up. head() and client_hung_up() join that thread before
 * reading head_ or client_hung_up_, so the two threads never use them at once.
 */
#include "support/raw_capture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace inkra::fake {

namespace {

// Waits until the peer closes the connection; false when `limit_ms` passes first.
bool peer_closes_within(int connection, int limit_ms) {
  // Data the held client sends is read and discarded; recv returning 0 or an error counts as
  // hanging up, while a poll timeout or failure returns false.
  char buffer[256];
  pollfd waiting{connection, POLLIN, 0};
  while (::poll(&waiting, 1, limit_ms) == 1) {
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return true;
  }
  return false;
}

}  // namespace

RawCapture::RawCapture(std::string response, AfterAnswer after) {
  // Port 0 in the zeroed address lets the kernel pick a free port, which getsockname reports. On
  // any failure the constructor returns with port_ 0 and no thread, so head() returns empty.
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(listener_, 1) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return;
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this, after, answer = std::move(response)] {
    // A test that never connects must not hang here: give up after ten seconds.
    pollfd waiting{listener_, POLLIN, 0};
    if (::poll(&waiting, 1, 10'000) != 1) return;
    const int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) return;
    char buffer[4096];
    // Stops at the blank line or at 64 KiB; bytes past the blank line, such as the start of a
    // body, are cut off below.
    while (head_.find("\r\n\r\n") == std::string::npos && head_.size() < 65536) {
      const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      head_.append(buffer, static_cast<std::size_t>(got));
    }
    if (const auto end = head_.find("\r\n\r\n"); end != std::string::npos) head_.resize(end + 4);
    (void)::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
    if (after == AfterAnswer::HoldUntilClientHangsUp) {
      client_hung_up_ = peer_closes_within(connection, 5'000);
    }
    ::close(connection);
  });
}

RawCapture::~RawCapture() {
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) ::close(listener_);
}

std::string RawCapture::base_url() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

std::string RawCapture::head() {
  if (thread_.joinable()) thread_.join();
  return head_;
}

bool RawCapture::client_hung_up() {
  if (thread_.joinable()) thread_.join();
  return client_hung_up_;
}

}  // namespace inkra::fake
