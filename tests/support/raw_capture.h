#pragma once

#include <string>
#include <thread>

// A one-shot loopback listener for tests that must see a request's bytes exactly as
// sent (header values with trailing blanks, headers a server library would hide). It
// reads the first request's head, answers with a fixed response and closes, or holds the
// connection open to see whether the client gives up on an answer it was sent only part of.
namespace inkra::fake {

class RawCapture {
 public:
  // What the listener does once its answer is sent.
  enum class AfterAnswer {
    Close,
    // Waits, sending nothing more, until the client hangs up or five seconds pass.
    HoldUntilClientHangsUp
  };

  // Listens on 127.0.0.1 on a free port and answers `response` (an HTTP message, whole
  // or cut short).
  explicit RawCapture(std::string response = "HTTP/1.1 204 No Content\r\n\r\n",
                      AfterAnswer after = AfterAnswer::Close);
  ~RawCapture();
  RawCapture(const RawCapture&) = delete;
  RawCapture& operator=(const RawCapture&) = delete;

  // Returns "http://127.0.0.1:<port>".
  std::string base_url() const;
  // Waits for the request and returns its head up to and including the blank line,
  // or the empty text when none came before the listener closed.
  std::string head();
  // Waits for the listener to end and returns true when the client closed the held
  // connection before the listener gave up on it.
  bool client_hung_up();

 private:
  int listener_ = -1;
  int port_ = 0;
  std::string head_;
  bool client_hung_up_ = false;
  std::thread thread_;
};

}  // namespace inkra::fake
