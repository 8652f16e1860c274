#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace inkra::test_support {

// A fresh folder below the system's temporary folder, removed with all it holds when
// the object ends. A folder that cannot be made throws, so the test fails where it
// starts instead of going on with a path that points into the working folder.
class TemporaryFolder {
 public:
  // Makes "<system temporary folder>/<prefix>-XXXXXX"; throws std::system_error on failure.
  explicit TemporaryFolder(std::string_view prefix = "inkra");
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // Returns the folder's absolute path.
  const std::filesystem::path& path() const { return path_; }

  // Writes a file of the folder with the given bytes and permission bits; returns its path.
  std::filesystem::path write(const std::string& name, const std::string& bytes,
                              std::filesystem::perms mode) const;

  // Returns the names in the folder, sorted, so tests see stray files.
  std::vector<std::string> names() const;

 private:
  std::filesystem::path path_;
};

}  // namespace inkra::test_support
