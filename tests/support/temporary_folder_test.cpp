#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace inkra::test_support {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryFolder, IsFreshBelowTheSystemsFolderAndGoesWithAllItHolds) {
  fs::path kept;
  {
    const TemporaryFolder folder("inkra-support");
    kept = folder.path();
    EXPECT_TRUE(fs::is_directory(kept));
    EXPECT_EQ(kept.parent_path(), fs::temp_directory_path());
    EXPECT_TRUE(folder.names().empty());
    fs::create_directories(kept / "a" / "b");
    folder.write("file", "bytes", fs::perms::owner_read);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"a", "file"}));
  }
  EXPECT_FALSE(fs::exists(kept));
}

// A folder that cannot be made must stop the test, never leave it an empty path that
// would point into the working folder.
TEST(TemporaryFolder, AFolderThatCannotBeMadeThrows) {
  EXPECT_THROW(TemporaryFolder("no-such-parent/inkra"), std::system_error);
}

}  // namespace
}  // namespace inkra::test_support
