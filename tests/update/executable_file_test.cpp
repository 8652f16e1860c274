/*
 * Tests replace_executable, which overwrites a file with new bytes, and running_executable, which
 * finds the path of the program now running. Each test works inside a TemporaryFolder, so
 * folder.names() can show any file left behind by a replacement or a failed attempt.
 */
#include "update/executable_file.h"

#include <gtest/gtest.h>

#include "support/read_file.h"
#include "support/temporary_folder.h"

namespace inkra::update {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::TemporaryFolder;

TEST(ReplaceExecutable, WritesNewBytesAndKeepsTheMode) {
  const TemporaryFolder folder("inkra-update");
  // The group and others bits differ from the owner's, so the later permission check notices if
  // any of them are lost.
  const fs::perms mode =
      fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_exec;
  const auto target = folder.write("inkra", "old bytes", mode);

  // The new bytes contain a NUL, and their length of 9 is given explicitly; reading them back
  // shows the whole buffer is written, not cut at the NUL.
  ASSERT_TRUE(replace_executable(target, std::string("new\0bytes", 9)));
  EXPECT_EQ(read_file(target), std::string("new\0bytes", 9));
  EXPECT_EQ(fs::status(target).permissions(), mode);
  // Afterwards only the target remains in the folder: no temporary or backup file is left.
  EXPECT_EQ(folder.names(), std::vector<std::string>{"inkra"});
}

TEST(ReplaceExecutable, ReplacesTheFileBehindALink) {
  const TemporaryFolder folder("inkra-update");
  const auto real = folder.write("inkra-0.1.10", "old", fs::perms::owner_all);
  fs::create_symlink(real, folder.path() / "inkra");

  // Replacing through the symbolic link writes the file it points to, and the link itself stays a
  // link.
  ASSERT_TRUE(replace_executable(folder.path() / "inkra", "new"));
  EXPECT_TRUE(fs::is_symlink(folder.path() / "inkra"));
  EXPECT_EQ(read_file(real), "new");
}

TEST(ReplaceExecutable, FailsWithoutTouchingAnything) {
  const TemporaryFolder folder("inkra-update");
  fs::create_directory(folder.path() / "a-folder");
  // A path that does not exist and a directory both fail with an IoError, and the folder still
  // holds only "a-folder".
  for (const char* name : {"missing", "a-folder"}) {
    const auto result = replace_executable(folder.path() / name, "new");
    ASSERT_FALSE(result) << name;
    EXPECT_TRUE(result.error().message().starts_with("IoError: ")) << result.error().message();
    EXPECT_EQ(folder.names(), std::vector<std::string>{"a-folder"}) << name;
  }
}

TEST(RunningExecutable, IsThisTestProgram) {
  const auto path = running_executable();
  ASSERT_TRUE(path);
  EXPECT_TRUE(path->is_absolute());
  // This passes only when run from the binary named update_tests.
  EXPECT_EQ(path->filename(), "update_tests");
}

}  // namespace
}  // namespace inkra::update
