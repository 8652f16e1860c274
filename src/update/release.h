#pragma once

#include <optional>
#include <string>
#include <vector>

namespace inkra::update {

// One downloadable file of a release.
struct ReleaseAsset {
  std::string name;
  std::string download_url;
  std::optional<std::string> digest;  // "<algorithm>:<hex>" when the release source lists one
  bool operator==(const ReleaseAsset&) const = default;
};

// One published release as the release source describes it.
struct Release {
  std::string version;  // the tag with its leading 'v' removed
  std::vector<ReleaseAsset> assets;
  bool operator==(const Release&) const = default;
};

}  // namespace inkra::update
