#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "net/http.h"
#include "update/transfer_limits.h"

namespace inkra::update {

// The release repository and the executable's name, which is also its entry in the archive.
inline constexpr std::string_view UPDATE_REPO_OWNER = "palmetrex";
inline constexpr std::string_view UPDATE_REPO_NAME = "inkra-cli";
inline constexpr std::string_view UPDATE_BIN_NAME = "inkra";

// Everything an updater is built from.
struct UpdateSettings {
  std::string repo_owner{UPDATE_REPO_OWNER};
  std::string repo_name{UPDATE_REPO_NAME};
  std::string bin_name{UPDATE_BIN_NAME};
  std::string current_version;
  std::string target;  // the release-asset target triple
  std::string api_url;
  // The file an update replaces; empty means the running executable.
  std::filesystem::path executable;
  // How long each request may wait on a release source that stops answering.
  net::TransferLimits limits = RELEASE_TRANSFER_LIMITS;
};

// The settings of the shipped program: this version, this build's target, the release
// address of `release_api_url()`, the running executable and `release_transfer_limits()`.
UpdateSettings default_update_settings();

}  // namespace inkra::update
