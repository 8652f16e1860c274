/*
 * Copying, appending and cutting a symbol all end in assign, which stores the bytes inline or on
 * the heap by their size and writes the size byte last.
 */
#include "tui/symbol.h"

#include <ostream>

namespace inkra::tui {

Symbol& Symbol::operator=(const Symbol& other) {
  if (this != &other) assign(other.view());
  return *this;
}

// take copies other's bytes and zeroes them, so other keeps no block for its destructor to free.
Symbol& Symbol::operator=(Symbol&& other) noexcept {
  if (this != &other) {
    free_heap();
    take(other);
  }
  return *this;
}

void Symbol::assign(std::string_view bytes) {
  if (bytes.size() <= INLINE) {
    // `bytes` may lie in this symbol's own heap block: copy before freeing it.
    char kept[INLINE] = {};
    // An empty view may have no bytes at all to copy from.
    if (!bytes.empty()) std::memcpy(kept, bytes.data(), bytes.size());
    free_heap();
    std::memcpy(raw_, kept, INLINE);
  } else {
    // The new block is filled before the old one is freed, since bytes may point into it.
    char* copy = new char[bytes.size()];
    std::memcpy(copy, bytes.data(), bytes.size());
    free_heap();
    std::memset(raw_, 0, sizeof raw_);
    std::memcpy(raw_, &copy, sizeof copy);
  }
  // Written last, because free_heap above reads the old size to know whether a block is owned.
  raw_[INLINE] = static_cast<char>(bytes.size());
}

Symbol& Symbol::operator+=(std::string_view bytes) {
  std::string joined(view());
  joined += bytes;
  assign(joined);
  return *this;
}

void Symbol::resize(std::size_t size) {
  const std::string kept(view().substr(0, size));
  assign(kept);
}

std::uint64_t Symbol::hash_bytes(std::string_view bytes) {
  // FNV-1a over the bytes, used only for heap symbols.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::ostream& operator<<(std::ostream& out, const Symbol& symbol) {
  return out << symbol.view();
}

}  // namespace inkra::tui
