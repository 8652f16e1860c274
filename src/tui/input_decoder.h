#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tui/input_event.h"

namespace inkra::tui {

// Turns the bytes a terminal sends into events, whatever pieces they arrive in. Bytes
// that could still begin a longer sequence (a lone ESC above all) wait for the next
// `feed`, or for `flush` once the caller has seen no more input for a short while.
// Every byte is decoded or dropped; at most MAX_SEQUENCE bytes ever wait.
class InputDecoder {
 public:
  // The longest escape sequence decoded; a longer one is dropped in pieces of this size.
  static constexpr std::size_t MAX_SEQUENCE = 64;
  // The most bytes of one paste kept; the rest of a longer paste is dropped.
  static constexpr std::size_t MAX_PASTE = std::size_t{1} << 20;

  // Decodes `bytes` after what earlier calls left waiting; appends each complete event.
  void feed(std::string_view bytes, std::vector<Event>& out);

  // Decides what waits, as no more bytes follow it: a lone ESC is the Esc key, ESC [ is
  // Alt+[, an unfinished sequence or character is dropped and an unfinished paste ends.
  void flush(std::vector<Event>& out);

  // True when bytes wait for more input or for `flush`.
  bool pending() const { return !waiting_.empty() || in_paste_; }

  // The number of bytes waiting outside a paste; never above MAX_SEQUENCE.
  std::size_t waiting_bytes() const { return waiting_.size(); }

 private:
  void decode(bool at_end, std::vector<Event>& out);
  std::size_t take_paste(std::string_view bytes, std::vector<Event>& out);
  void end_paste(std::vector<Event>& out);

  std::string waiting_;
  bool in_paste_ = false;
  std::string paste_;
  std::size_t end_matched_ = 0;  // bytes of the paste's end marker seen so far
};

}  // namespace inkra::tui
