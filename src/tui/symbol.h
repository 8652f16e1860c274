#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace inkra::tui {

// The bytes of the glyph one cell shows. A short one, which nearly every cell holds,
// lives in the symbol itself with its unused bytes zero, so two of them compare as two
// words and copying one allocates nothing; a longer one (a long emoji sequence, a letter
// under many marks) lives on the heap.
class Symbol {
 public:
  Symbol() = default;
  // Implicit, so a cell can be written as `{" ", style}`.
  Symbol(const char* bytes) : Symbol(std::string_view(bytes)) {}  // NOLINT
  explicit Symbol(std::string_view bytes) { assign(bytes); }
  Symbol(const Symbol& other) { assign(other.view()); }
  Symbol(Symbol&& other) noexcept { take(other); }
  Symbol& operator=(const Symbol& other);
  Symbol& operator=(Symbol&& other) noexcept;
  Symbol& operator=(std::string_view bytes) {
    assign(bytes);
    return *this;
  }
  Symbol& operator=(const char* bytes) { return *this = std::string_view(bytes); }
  ~Symbol() { free_heap(); }

  std::string_view view() const { return {data(), size()}; }
  operator std::string_view() const { return view(); }  // NOLINT
  const char* data() const { return on_heap() ? heap() : raw_; }
  std::size_t size() const { return static_cast<unsigned char>(raw_[INLINE]); }
  bool empty() const { return size() == 0; }
  char operator[](std::size_t i) const { return data()[i]; }
  char back() const { return data()[size() - 1]; }
  const char* begin() const { return data(); }
  const char* end() const { return data() + size(); }
  std::string_view substr(std::size_t pos, std::size_t count = std::string_view::npos) const {
    return view().substr(pos, count);
  }
  bool ends_with(std::string_view end) const { return view().ends_with(end); }
  std::size_t find_first_of(std::string_view set, std::size_t pos = 0) const {
    return view().find_first_of(set, pos);
  }

  // Makes the symbol `bytes`, which must be at most 255 bytes long.
  void assign(std::string_view bytes);
  // Makes the symbol the one byte `c`, with no allocation and no call.
  void set_byte(char c) {
    free_heap();
    std::memset(raw_, 0, sizeof raw_);
    raw_[0] = c;
    raw_[INLINE] = 1;
  }
  void clear() { set_empty(); }
  // Appends `bytes`; the whole must stay at most 255 bytes long.
  Symbol& operator+=(std::string_view bytes);
  void append(std::string_view bytes) { *this += bytes; }
  // Keeps the first `size` bytes; `size` must not exceed the symbol's size.
  void resize(std::size_t size);

  // A hash of the bytes: of the symbol's own words while they are inline.
  std::uint64_t hash() const {
    if (on_heap()) return hash_bytes(view());
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::memcpy(&low, raw_, sizeof low);
    std::memcpy(&high, raw_ + sizeof low, sizeof high);
    return low * 0x9E3779B97F4A7C15ull ^ high;
  }

  friend bool operator==(const Symbol& a, const Symbol& b) {
    if (std::memcmp(a.raw_, b.raw_, sizeof raw_) == 0) return true;
    return a.on_heap() && a.size() == b.size() && std::memcmp(a.heap(), b.heap(), a.size()) == 0;
  }
  friend bool operator==(const Symbol& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const Symbol& a, const std::string& b) { return a.view() == b; }
  template <std::size_t N>
  friend bool operator==(const Symbol& a, const char (&b)[N]) {
    return a.view() == std::string_view(b);
  }
  friend std::string operator+(std::string text, const Symbol& symbol) {
    text += symbol.view();
    return text;
  }
  friend std::ostream& operator<<(std::ostream& out, const Symbol& symbol);

 private:
  static constexpr std::size_t INLINE = 15;

  bool on_heap() const { return size() > INLINE; }
  static std::uint64_t hash_bytes(std::string_view bytes);
  char* heap() const {
    char* bytes = nullptr;
    std::memcpy(&bytes, raw_, sizeof bytes);
    return bytes;
  }
  void free_heap() {
    if (on_heap()) delete[] heap();
  }
  void set_empty() {
    free_heap();
    std::memset(raw_, 0, sizeof raw_);
  }
  // Takes the bytes of `other`, which is left empty.
  void take(Symbol& other) {
    std::memcpy(raw_, other.raw_, sizeof raw_);
    std::memset(other.raw_, 0, sizeof raw_);
  }

  // The bytes, or a pointer to them on the heap, then the size in the last byte; the
  // bytes past the size are zero.
  char raw_[INLINE + 1] = {};
};

}  // namespace inkra::tui
