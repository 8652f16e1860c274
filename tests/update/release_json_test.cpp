/*
 * Tests read_release_body and read_release_list_body, which parse a release API answer (one
 * object, or an array of them) into Release values holding a version, assets and an optional
 * digest per asset. Bodies come from the release_fake helpers or literal JSON. Parsing is strict:
 * wrong shapes, wrong types, duplicate or missing required keys, and trailing text all give a
 * JsonError.
 */
#include "update/release_json.h"

#include <gtest/gtest.h>

#include "support/release_fake.h"

namespace inkra::update {
namespace {

using test_support::FakeRelease;

TEST(ReleaseJson, ReadsTagAssetsAndDigestsSkippingOtherKeys) {
  const std::string body = test_support::release_list_json({
      FakeRelease{"v0.1.11",
                  {{"inkra-x86_64-unknown-linux-gnu.tar.gz", "https://h/a.tar.gz", "sha256:ab"},
                   {"notes.txt", "https://h/notes.txt", std::nullopt}}},
      FakeRelease{"0.1.9", {}},
  });
  const auto releases = read_release_list_body(body);
  ASSERT_TRUE(releases) << releases.error().message();
  // "v0.1.11" loses its leading "v" while "0.1.9" is kept as is, and an asset without a digest
  // reads as std::nullopt.
  const std::vector<Release> expected = {
      {"0.1.11",
       {{"inkra-x86_64-unknown-linux-gnu.tar.gz", "https://h/a.tar.gz", "sha256:ab"},
        {"notes.txt", "https://h/notes.txt", std::nullopt}}},
      {"0.1.9", {}},
  };
  EXPECT_EQ(*releases, expected);
}

TEST(ReleaseJson, OnlyOneLeadingVIsPartOfTheTagForm) {
  // Only the first "v" is stripped, so "vv0.2.0" becomes "v0.2.0", which parse_semver refuses.
  const auto release = read_release_body(test_support::release_json({"vv0.2.0", {}}));
  ASSERT_TRUE(release);
  EXPECT_EQ(release->version, "v0.2.0");
}

TEST(ReleaseJson, NullDigestAndMissingAssetsAreAbsent) {
  // A JSON null digest reads as absent, the same as a missing key, and a missing "assets" key
  // gives an empty list.
  const auto release = read_release_body(
      R"({"tag_name":"v1.0.0","assets":[{"name":"a","browser_download_url":"u","digest":null}]})");
  ASSERT_TRUE(release);
  EXPECT_EQ(release->assets.at(0).digest, std::nullopt);
  const auto bare = read_release_body(R"({"tag_name":"v1.0.0"})");
  ASSERT_TRUE(bare);
  EXPECT_TRUE(bare->assets.empty());
}

TEST(ReleaseJson, UnreadableAnswersAreJsonErrors) {
  // Each body fails for its own reason: empty, unclosed, an array given to the single reader, no
  // tag, a numeric tag, a duplicate tag, an asset without its URL, assets as an object, text after
  // the value, and an error object holding only a message.
  for (const char* body : {
           "",
           "{",
           "[]",
           R"({"name":"no tag"})",
           R"({"tag_name":7})",
           R"({"tag_name":"v1.0.0","tag_name":"v2.0.0"})",
           R"({"tag_name":"v1.0.0","assets":[{"name":"a"}]})",
           R"({"tag_name":"v1.0.0","assets":{}})",
           R"({"tag_name":"v1.0.0"} trailing)",
           R"({"message":"API rate limit exceeded"})",
       }) {
    const auto release = read_release_body(body);
    ASSERT_FALSE(release) << body;
    EXPECT_TRUE(release.error().message().starts_with("JsonError: ")) << body;
  }
  // The message names the field and struct and gives the line and column where parsing stopped.
  EXPECT_EQ(read_release_body(R"({"name":"no tag"})").error().message(),
            "JsonError: missing field `tag_name` of struct Release at line 1 column 18");
  EXPECT_EQ(read_release_body(R"({"tag_name":"v1","tag_name":"v2"})").error().message(),
            "JsonError: duplicate field `tag_name` of struct Release at line 1 column 29");
  // The list reader refuses an error object where an array is expected.
  const auto list = read_release_list_body(R"({"message":"Not Found"})");
  ASSERT_FALSE(list);
  EXPECT_TRUE(list.error().message().starts_with("JsonError: "));
}

}  // namespace
}  // namespace inkra::update
