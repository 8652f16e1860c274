#include "support/read_file.h"

#include <fstream>

namespace inkra::test_support {

std::optional<std::string> read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // In large pieces: the update tests compare whole programs, which a character at a
  // time makes slow in a sanitizer build.
  std::string content;
  char piece[1 << 16];
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    content.append(piece, static_cast<std::size_t>(in.gcount()));
  }
  return content;
}

}  // namespace inkra::test_support
