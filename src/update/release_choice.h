#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "update/release.h"
#include "update/semver.h"

namespace inkra::update {

// The release an update moves to, and how many releases it was chosen among.
struct ReleaseChoice {
  Release release;
  // The number of newer compatible releases when `compatible`, else of all newer ones.
  std::size_t count = 0;
  bool compatible = false;
};

// The first newer compatible release in the given order, else the first newer one;
// none when no release is newer than `current`. Releases whose version is not a
// semantic version are passed over, so one odd tag cannot block every update.
std::optional<ReleaseChoice> choose_release(const SemVer& current,
                                            const std::vector<Release>& releases);

// The first asset whose name contains `target`; a ReleaseError naming the target otherwise.
Result<ReleaseAsset> find_target_asset(const Release& release, std::string_view target);

}  // namespace inkra::update
