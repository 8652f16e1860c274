#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "tui/input_decoder.h"

namespace {

using inkra::tui::Event;
using inkra::tui::InputDecoder;

void check(bool condition) {
  if (!condition) std::abort();
}

// Decodes `bytes` in reads whose sizes come from `seed`, checking after every read that
// no more than a sequence's worth of bytes waits.
std::vector<Event> decode_in_pieces(std::string_view bytes, std::uint32_t seed) {
  InputDecoder decoder;
  std::vector<Event> events;
  while (!bytes.empty()) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t size = 1 + (seed >> 16) % 16;
    decoder.feed(bytes.substr(0, size), events);
    bytes.remove_prefix(std::min(size, bytes.size()));
    check(decoder.waiting_bytes() < InputDecoder::MAX_SEQUENCE);
  }
  decoder.flush(events);
  check(!decoder.pending());
  return events;
}

}  // namespace

// Every input decodes to completion, leaves nothing waiting once flushed, and gives the
// same events however it is split into reads.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint32_t seed = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  InputDecoder decoder;
  std::vector<Event> whole;
  decoder.feed(bytes, whole);
  check(decoder.waiting_bytes() < InputDecoder::MAX_SEQUENCE);
  decoder.flush(whole);
  check(!decoder.pending());

  check(decode_in_pieces(bytes, seed) == whole);
  return 0;
}
