/*
 * Tests choose_release, which picks an update from a release list relative to the current version,
 * and find_target_asset, which picks a release's asset for a target name. Per the cases,
 * choose_release takes the first compatible newer release in list order, or else the first newer
 * one. It reports how many candidates were in play and whether the pick is compatible, and skips
 * versions that fail to parse.
 */
#include "update/release_choice.h"

#include <gtest/gtest.h>

namespace inkra::update {
namespace {

// Builds asset-less releases from version strings, keeping the given order.
std::vector<Release> releases_of(std::initializer_list<const char*> versions) {
  std::vector<Release> out;
  for (const char* version : versions) out.push_back({version, {}});
  return out;
}

TEST(ChooseRelease, PicksFirstCompatibleElseFirstNewerAndCountsThem) {
  struct Case {
    std::vector<Release> releases;
    std::optional<std::string> chosen;
    std::size_t count;
    bool compatible;
  };
  // With current 0.1.10: in the third case 0.2.0 is newer but incompatible, so 0.1.12 is chosen
  // and the count is 2, the compatible newer releases only. With no compatible release, the count
  // is every newer one, 3. "0.1.11" beats a later "0.1.12" because list order decides.
  // "0.1.10-rc.1" and "0.1.10+build" are not newer. "nightly" and "v0.1.13" do not parse, leaving
  // a count of 1.
  const Case cases[] = {
      {releases_of({"0.1.10", "0.1.9", "0.0.1"}), std::nullopt, 0, false},
      {releases_of({}), std::nullopt, 0, false},
      {releases_of({"0.2.0", "0.1.12", "0.1.11", "0.1.10"}), "0.1.12", 2, true},
      {releases_of({"0.1.11", "0.1.12"}), "0.1.11", 2, true},
      {releases_of({"1.0.0", "0.3.0", "0.2.0", "0.1.9"}), "1.0.0", 3, false},
      {releases_of({"0.1.10-rc.1", "0.1.10+build"}), std::nullopt, 0, false},
      {releases_of({"nightly", "v0.1.13", "0.1.11"}), "0.1.11", 1, true},
  };
  const SemVer current = *parse_semver("0.1.10");
  for (const Case& c : cases) {
    const auto choice = choose_release(current, c.releases);
    ASSERT_EQ(choice.has_value(), c.chosen.has_value()) << c.releases.size();
    if (!choice) continue;
    EXPECT_EQ(choice->release.version, *c.chosen);
    EXPECT_EQ(choice->count, c.count) << *c.chosen;
    EXPECT_EQ(choice->compatible, c.compatible) << *c.chosen;
  }
}

TEST(FindTargetAsset, TakesTheFirstNameHoldingTheTarget) {
  const Release release{
      "0.1.11",
      {{"inkra-aarch64-unknown-linux-gnu.tar.gz", "https://h/a", std::nullopt},
       {"inkra-x86_64-unknown-linux-gnu.tar.gz", "https://h/b", std::nullopt},
       {"inkra-x86_64-unknown-linux-gnu.tar.gz.sha256", "https://h/c", "sha256:0"}}};
  const auto asset = find_target_asset(release, "x86_64-unknown-linux-gnu");
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset->download_url, "https://h/b");

  const auto missing = find_target_asset(release, "riscv64gc-unknown-linux-gnu");
  ASSERT_FALSE(missing);
  // With no name containing the target, the error quotes the target in backticks.
  EXPECT_EQ(missing.error().message(),
            "ReleaseError: No asset found for target: `riscv64gc-unknown-linux-gnu`");
}

}  // namespace
}  // namespace inkra::update
