/*
 * Picks the release an update moves to and the asset for this platform from an already-fetched
 * list. A single pass counts the newer releases and keeps pointers to the first newer and first
 * compatible ones; the chosen release is copied into the result.
 */
#include "update/release_choice.h"

#include "update/update_error.h"

namespace inkra::update {

std::optional<ReleaseChoice> choose_release(const SemVer& current,
                                            const std::vector<Release>& releases) {
  const Release* first_newer = nullptr;
  const Release* first_compatible = nullptr;
  std::size_t newer = 0;
  std::size_t compatible = 0;
  for (const Release& release : releases) {
    const auto version = parse_semver(release.version);
    // With current 1.2.0, this skips 1.2.0, 1.1.9 and untagged text, but counts 1.3.0.
    if (!version || compare_precedence(*version, current) <= 0) continue;
    ++newer;
    if (first_newer == nullptr) first_newer = &release;
    if (is_compatible(current, *version)) {
      ++compatible;
      if (first_compatible == nullptr) first_compatible = &release;
    }
  }
  // A compatible release wins even when an incompatible newer one comes earlier: with current
  // 1.2.0 and the list [2.0.0, 1.3.0], 1.3.0 is chosen with count 1.
  if (first_compatible != nullptr) return ReleaseChoice{*first_compatible, compatible, true};
  if (first_newer != nullptr) return ReleaseChoice{*first_newer, newer, false};
  return std::nullopt;
}

Result<ReleaseAsset> find_target_asset(const Release& release, std::string_view target) {
  for (const ReleaseAsset& asset : release.assets) {
    // This is a plain substring match, so list order decides when several names contain the
    // target.
    if (asset.name.find(target) != std::string::npos) return asset;
  }
  return fail_with(ErrorKind::Release, "No asset found for target: `" + std::string(target) + "`");
}

}  // namespace inkra::update
