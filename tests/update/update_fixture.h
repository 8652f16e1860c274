#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/release_fake.h"
#include "support/temporary_folder.h"
#include "update/update_settings.h"

namespace inkra::update {

// A fake release source and an old executable in a temporary folder, with settings
// that point the facility at both.
class UpdateFixture : public ::testing::Test {
 protected:
  static constexpr const char* RELEASES_PATH = "/repos/palmetrex/inkra-cli/releases";
  static constexpr std::filesystem::perms OLD_MODE =
      std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
      std::filesystem::perms::group_exec | std::filesystem::perms::others_exec;

  UpdateFixture() : executable_(folder_.write("inkra", "old executable", OLD_MODE)) {
    settings_ = default_update_settings();
    settings_.api_url = fake_.url();
    settings_.executable = executable_;
  }

  // The asset name this build looks for.
  std::string asset_name() const { return "inkra-" + settings_.target + ".tar.gz"; }

  // The address the fake serves the asset at.
  std::string asset_url() const { return fake_.url() + "/download/" + asset_name(); }

  test_support::ReleaseFake fake_;
  test_support::TemporaryFolder folder_{"inkra-update"};
  std::filesystem::path executable_;
  UpdateSettings settings_;
};

}  // namespace inkra::update
