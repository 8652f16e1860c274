/*
 * Makes a folder with a unique name below the system's temporary folder using mkdtemp, writes
 * files into it, lists its entries sorted, and removes it with all it holds when the object ends.
 */
#include "support/temporary_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace inkra::test_support {

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp replaces the trailing XXXXXX in place, so pattern must be a writable string, and
  // afterwards it holds the path that was made.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "cannot make the folder " + pattern);
  }
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // Errors go into an error_code, so the destructor never throws.
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TemporaryFolder::write(const std::string& name, const std::string& bytes,
                                             std::filesystem::perms mode) const {
  const auto file = path_ / name;
  std::ofstream(file, std::ios::binary) << bytes;
  std::filesystem::permissions(file, mode);
  return file;
}

std::vector<std::string> TemporaryFolder::names() const {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    out.push_back(entry.path().filename().string());
  }
  // Sorted because directory_iterator gives entries in no set order.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace inkra::test_support
