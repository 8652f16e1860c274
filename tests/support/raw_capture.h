#pragma once

#include <string>
#include <thread>

// A one-shot loopback listener for tests that must see a request's bytes exactly as
// sent (header values with trailing blanks, headers a server library would hide). It
// reads the first request's head, answers with a fixed response and closes.
namespace inkra::fake {

class RawCapture {
 public:
  // Listens on 127.0.0.1 on a free port and answers `response` (a whole HTTP message).
  explicit RawCapture(std::string response = "HTTP/1.1 204 No Content\r\n\r\n");
  ~RawCapture();
  RawCapture(const RawCapture&) = delete;
  RawCapture& operator=(const RawCapture&) = delete;

  // Returns "http://127.0.0.1:<port>".
  std::string base_url() const;
  // Waits for the request and returns its head up to and including the blank line,
  // or the empty text when none came before the listener closed.
  std::string head();

 private:
  int listener_ = -1;
  int port_ = 0;
  std::string head_;
  std::thread thread_;
};

}  // namespace inkra::fake
