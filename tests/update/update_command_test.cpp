/*
 * Tests run_update_command against the fake release source from UpdateFixture, capturing standard
 * output and standard error in string streams. Most tests compare the exact console text, the
 * requests the fake received and the executable on disk. The executable may change only after a
 * full success, and it must then keep its old permission bits. Helper methods rebuild the fixed
 * text blocks the command prints, so each test only spells out the lines that depend on the chosen
 * release. Looping tests clear both streams and register answers again before every run, so each
 * case starts from the same state.
 */
#include "update/update_command.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cctype>
#include <sstream>

#include "support/read_file.h"
#include "update/digest.h"
#include "update/update_fixture.h"

namespace inkra::update {
namespace {

using test_support::FakeAsset;
using test_support::FakeRelease;
using test_support::read_file;
using test_support::TarEntry;

// Adds captured console streams and expected-text builders to the shared fixture; every test calls
// serve or fake_.answer before run.
class UpdateCommand : public UpdateFixture {
 protected:
  // Serves `releases` as the release list and `archive` as this target's asset.
  void serve(const std::vector<FakeRelease>& releases, const std::string& archive) {
    // Both answers live on the same fake, so asset_url() and the download path registered here
    // name the same address.
    fake_.answer(RELEASES_PATH, {.body = test_support::release_list_json(releases)});
    fake_.answer("/download/" + asset_name(),
                 {.body = archive, .content_type = "application/octet-stream"});
  }

  // With no digest the release lists none, and the command installs without checking one.
  FakeAsset target_asset(std::optional<std::string> digest = std::nullopt) const {
    return {asset_name(), asset_url(), std::move(digest)};
  }

  void run() { run_update_command(out_, err_, settings_); }

  // These lines come before the choice of a release. The last line ends without a newline, so the
  // chosen version or the final "Updated" line continues on it.
  std::string checking_lines() const {
    return "  Checking for updates...\nChecking target-arch... " + settings_.target +
           "\nChecking current version... v0.1.10\nChecking latest released version... ";
  }

  // Printed once a release and its asset are chosen, before the download begins.
  std::string status_block() const {
    return "\ninkra release status:\n  * Current exe: \"" + executable_.string() +
           "\"\n  * New exe release: \"" + asset_name() + "\"\n  * New exe download url: \"" +
           asset_url() +
           "\"\n\nThe new release will be downloaded/extracted and the existing binary will "
           "be replaced.\n";
  }

  // Besides content and mode, the folder must hold only "inkra", so a failed update leaves no
  // temporary or extracted files behind.
  void expect_executable_untouched() {
    EXPECT_EQ(read_file(executable_), "old executable");
    EXPECT_EQ(std::filesystem::status(executable_).permissions(), OLD_MODE);
    EXPECT_EQ(folder_.names(), std::vector<std::string>{"inkra"});
  }

  std::ostringstream out_;
  std::ostringstream err_;
};

// The replacement bytes start with this test binary's own ELF header, followed by a marker text
// the tests compare against.
const std::string NEW_EXECUTABLE = test_support::own_elf_header() + "new executable";

std::string upper(std::string text) {
  // The cast to unsigned char keeps std::toupper defined for bytes above 0x7F.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// EVP_Digest returns 1 on success and sets size to 64 for SHA-512. Each byte becomes two lowercase
// hex digits, high nibble first; for example 0xAB gives "ab", so the result has 128 characters.
std::string sha512_hex(std::string_view bytes) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EXPECT_EQ(EVP_Digest(bytes.data(), bytes.size(), md, &size, EVP_sha512(), nullptr), 1);
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += HEX[md[i] >> 4];
    out += HEX[md[i] & 0x0F];
  }
  return out;
}

// The extra README entry means extraction must pick the entry named exactly "inkra".
std::string good_archive() {
  return test_support::make_tar_gz({{.path = "inkra", .contents = NEW_EXECUTABLE},
                                    {.path = "README.md", .contents = "read me"}});
}

// The newest listed tag equals the running version, so nothing is downloaded. The fake sees only
// the list request, and the "Updated" line reports the same version on both sides.
TEST_F(UpdateCommand, UpToDateAsksOnceWithoutTokenAndSaysSoOnTheSameLine) {
  serve({{"v0.1.10", {target_asset()}}, {"v0.1.9", {target_asset()}}}, good_archive());
  run();
  EXPECT_EQ(out_.str(), checking_lines() + "  Updated inkra: 0.1.10 \u2192 0.1.10\n  Done.\n");
  EXPECT_EQ(err_.str(), "");
  expect_executable_untouched();

  const auto requests = fake_.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path, RELEASES_PATH);
  EXPECT_EQ(requests[0].header("User-Agent"), "inkra-self-update/0.1.10");
  EXPECT_EQ(requests[0].header("Authorization"), std::nullopt);
}

// v0.2.0 is newer but not compatible, so v0.1.12 is the newest compatible choice. The "2 versions
// compatible" count covers 0.1.12 and 0.1.11, which are newer than 0.1.10. Its asset list starts
// with another target's file, so the asset must be picked by name, and the listed SHA-256 matches
// the served archive.
TEST_F(UpdateCommand, CompatibleReleaseReplacesTheExecutableKeepingItsMode) {
  const std::string archive = good_archive();
  serve({{"v0.2.0", {target_asset()}},
         {"v0.1.12",
          {{"inkra-other-target.tar.gz", "https://h/x", std::nullopt},
           target_asset("sha256:" + *sha256_hex(archive))}},
         {"v0.1.11", {target_asset()}},
         {"v0.1.10", {target_asset()}}},
        archive);
  run();
  EXPECT_EQ(out_.str(), checking_lines() +
                            "v0.1.12 (2 versions compatible)\n"
                            "New release found! v0.1.10 --> v0.1.12\n"
                            "New release is compatible\n" +
                            status_block() +
                            "Downloading...\nExtracting archive... Done\n"
                            "Replacing binary file... Done\n"
                            "  Updated inkra: 0.1.10 \u2192 0.1.12\n  Done.\n");
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(read_file(executable_), NEW_EXECUTABLE);
  EXPECT_EQ(std::filesystem::status(executable_).permissions(), OLD_MODE);
  EXPECT_EQ(folder_.names(), std::vector<std::string>{"inkra"});

  const auto requests = fake_.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].path, "/download/" + asset_name());
  EXPECT_EQ(requests[1].header("Authorization"), std::nullopt);
}

TEST_F(UpdateCommand, DownloadFollowsTheAssetsRedirect) {
  serve({{"v0.1.11", {target_asset()}}}, "");
  // This answer replaces the empty archive that serve registered, so the real bytes can only
  // arrive through the redirect. The third request shows the Location header was followed.
  fake_.answer("/download/" + asset_name(),
               {.status = 302, .headers = {{"Location", fake_.url() + "/objects/stored"}}});
  fake_.answer("/objects/stored",
               {.body = good_archive(), .content_type = "application/octet-stream"});
  run();
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(read_file(executable_), NEW_EXECUTABLE);
  const auto requests = fake_.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[2].path, "/objects/stored");
}

TEST_F(UpdateCommand, OnlyIncompatibleReleasesTakeTheFirstNewer) {
  // Both newer releases are incompatible and 0.1.9 is older, so the first newer one in list order,
  // v0.3.0, is installed. The count now reads "available".
  serve({{"v0.3.0", {target_asset()}}, {"v0.2.0", {target_asset()}}, {"v0.1.9", {}}},
        good_archive());
  run();
  EXPECT_EQ(out_.str(), checking_lines() +
                            "v0.3.0 (2 versions available)\n"
                            "New release found! v0.1.10 --> v0.3.0\n"
                            "New release is *NOT* compatible\n" +
                            status_block() +
                            "Downloading...\nExtracting archive... Done\n"
                            "Replacing binary file... Done\n"
                            "  Updated inkra: 0.1.10 \u2192 0.3.0\n  Done.\n");
  EXPECT_EQ(read_file(executable_), NEW_EXECUTABLE);
}

TEST_F(UpdateCommand, NoAssetForTheTargetFailsAfterTheChoice) {
  // The release is chosen before its assets are looked at, so the choice is printed and the error
  // follows on standard error with no download request.
  serve({{"v0.1.11", {{"inkra-riscv64gc-unknown-linux-gnu.tar.gz", asset_url(), std::nullopt}}}},
        good_archive());
  run();
  EXPECT_EQ(out_.str(), checking_lines() +
                            "v0.1.11 (1 versions compatible)\n"
                            "New release found! v0.1.10 --> v0.1.11\n"
                            "New release is compatible\n");
  EXPECT_EQ(err_.str(), "  Update failed: ReleaseError: No asset found for target: `" +
                            settings_.target + "`\n");
  expect_executable_untouched();
  EXPECT_EQ(fake_.requests().size(), 1u);
}

// Both the algorithm prefix and the hex digits are matched without regard to case. A mismatch
// reports the listed value and the lowercase digest it computed; an algorithm other than SHA-256
// or SHA-512 is refused by name.
TEST_F(UpdateCommand, ListedDigestIsCheckedWhateverItsAlgorithmsCase) {
  const std::string archive = good_archive();
  const std::string upper_sha256 = upper(*sha256_hex(archive));
  struct Case {
    const char* name;
    std::string digest;
    std::optional<std::string> error;  // none: the executable is replaced
  };
  const Case cases[] = {
      {"upper-case algorithm", "SHA256:" + upper_sha256, std::nullopt},
      {"SHA-512", "sha512:" + sha512_hex(archive), std::nullopt},
      {"upper-case SHA-512", "SHA512:" + upper(sha512_hex(archive)), std::nullopt},
      {"upper-case algorithm, other bytes", "SHA256:" + std::string(64, 'f'),
       "UpdateError: SHA-256 mismatch: expected " + std::string(64, 'f') + ", got " +
           *sha256_hex(archive)},
      {"SHA-512, other bytes", "sha512:" + std::string(128, 'e'),
       "UpdateError: SHA-512 mismatch: expected " + std::string(128, 'e') + ", got " +
           sha512_hex(archive)},
      {"algorithm we cannot check", "md5:" + std::string(32, 'a'),
       "UpdateError: Unsupported digest algorithm: md5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    out_.str("");
    err_.str("");
    // Successful cases replace the executable, so it is rewritten before each run; otherwise a
    // later failing case could not expect it untouched.
    folder_.write("inkra", "old executable", OLD_MODE);
    serve({{"v0.1.11", {target_asset(c.digest)}}}, archive);
    run();
    if (c.error) {
      EXPECT_EQ(err_.str(), "  Update failed: " + *c.error + "\n");
      expect_executable_untouched();
    } else {
      EXPECT_EQ(err_.str(), "");
      EXPECT_EQ(read_file(executable_), NEW_EXECUTABLE);
    }
  }
}

TEST_F(UpdateCommand, EveryFailedStepLeavesTheExecutableUntouched) {
  using Type = TarEntry::Type;
  const std::string archive = good_archive();
  struct Case {
    const char* name;
    std::optional<std::string> digest;
    std::string served;
    std::string error_start;
  };
  // Each case fails at a different step: digest check, decompression, an entry path with "..", a
  // symlink named inkra, and a matching name only under a subfolder. The ".." archive also holds a
  // valid inkra entry, yet the whole archive is refused.
  const Case cases[] = {
      {"digest mismatch", "sha256:" + std::string(64, 'f'), archive,
       "UpdateError: SHA-256 mismatch: expected ffff"},
      {"truncated archive", std::nullopt, archive.substr(0, archive.size() / 2),
       "UpdateError: Unusable release archive: "},
      {"path traversal", std::nullopt,
       test_support::make_tar_gz(
           {{.path = "../../inkra", .contents = "evil"}, {.path = "inkra", .contents = "evil"}}),
       "UpdateError: Unusable release archive: unsafe entry path ../../inkra"},
      {"symlink executable", std::nullopt,
       test_support::make_tar_gz(
           {{.path = "inkra", .type = Type::Symlink, .link_target = "/bin/sh"}}),
       "UpdateError: Unusable release archive: link or special entry inkra"},
      {"no executable entry", std::nullopt,
       test_support::make_tar_gz({{.path = "bin/inkra", .contents = "x"}}),
       "UpdateError: Unusable release archive: no entry named inkra"},
  };
  for (const Case& c : cases) {
    out_.str("");
    err_.str("");
    serve({{"v0.1.11", {target_asset(c.digest)}}}, c.served);
    run();
    EXPECT_TRUE(err_.str().starts_with("  Update failed: " + c.error_start))
        << c.name << ": " << err_.str();
    EXPECT_TRUE(err_.str().ends_with("\n")) << c.name;
    // A failure must not print the closing "Done." line, whichever step failed.
    EXPECT_FALSE(out_.str().ends_with("  Done.\n")) << c.name;
    expect_executable_untouched();
  }
}

TEST_F(UpdateCommand, ReleaseSourceFailuresAreReportedOnStandardError) {
  struct Case {
    const char* name;
    test_support::FakeAnswer list;
    std::string error_start;
  };
  // Output stops after the checking lines. A non-success status is a NetworkError naming the
  // address, and a body that is not a JSON list is a JsonError.
  const Case cases[] = {
      {"server error",
       {.status = 500, .body = "{}"},
       "NetworkError: The release source answered status 500 for "},
      {"not found",
       {.status = 404, .body = "{}"},
       "NetworkError: The release source answered status 404 for "},
      {"not json", {.body = "<html>rate limited</html>"}, "JsonError: "},
      {"not a list", {.body = R"({"message":"Moved"})"}, "JsonError: "},
  };
  for (const Case& c : cases) {
    out_.str("");
    err_.str("");
    fake_.answer(RELEASES_PATH, c.list);
    run();
    EXPECT_EQ(out_.str(), checking_lines()) << c.name;
    EXPECT_TRUE(err_.str().starts_with("  Update failed: " + c.error_start))
        << c.name << ": " << err_.str();
    expect_executable_untouched();
  }
}

TEST_F(UpdateCommand, MissingAssetDownloadIsANetworkError) {
  // No answer is registered for the download path, and the command reports the 404 the fake
  // returns, naming the asset address.
  fake_.answer(RELEASES_PATH,
               {.body = test_support::release_list_json({{"v0.1.11", {target_asset()}}})});
  run();
  EXPECT_EQ(err_.str(),
            "  Update failed: NetworkError: The release source answered status 404 for " +
                asset_url() + "\n");
  expect_executable_untouched();
}

TEST_F(UpdateCommand, NoNetworkFailsWithTheClientsMessage) {
  // Nothing listens on this port, so the client's own error text is passed through after the
  // HttpClientError prefix.
  settings_.api_url = "http://127.0.0.1:" + std::to_string(test_support::closed_loopback_port());
  run();
  EXPECT_EQ(out_.str(), checking_lines());
  EXPECT_TRUE(err_.str().starts_with("  Update failed: HttpClientError: ")) << err_.str();
  expect_executable_untouched();
}

TEST_F(UpdateCommand, SilentSourceEndsWithTheFailureText) {
  using Mode = test_support::SilentListener::Mode;
  settings_.limits = {.connect = std::chrono::milliseconds(500),
                      .min_bytes_per_second = 1,
                      .stall = std::chrono::seconds(1)};
  struct Case {
    const char* name;
    Mode mode;
    bool list_answered;  // else the list request itself meets the silent server
    // The client words a connect timeout differently depending on which of its timers saw it
    // first; only the timeout code's own text is the same every time.
    const char* detail;
  };
  const Case cases[] = {
      {"list stalls", Mode::Stalls, false, "Operation too slow"},
      {"download stalls", Mode::Stalls, true, "Operation too slow"},
      {"list never connects", Mode::NeverConnects, false, "Timeout was reached"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    out_.str("");
    err_.str("");
    const test_support::SilentListener silent(c.mode);
    // Here the list comes from the working fake, but the asset address points at the silent
    // listener, so the timeout hits the download rather than the list.
    if (c.list_answered) {
      settings_.api_url = fake_.url();
      fake_.answer(RELEASES_PATH,
                   {.body = test_support::release_list_json(
                        {{"v0.1.11", {{asset_name(), silent.url() + "/asset", std::nullopt}}}})});
    } else {
      settings_.api_url = silent.url();
    }
    run();
    EXPECT_TRUE(err_.str().starts_with("  Update failed: HttpClientError: ")) << err_.str();
    EXPECT_NE(err_.str().find(c.detail), std::string::npos) << err_.str();
    EXPECT_FALSE(out_.str().ends_with("  Done.\n"));
    expect_executable_untouched();
  }
}

TEST_F(UpdateCommand, UnbuildableSettingsAndBadRunningVersionFail) {
  // An empty owner stops the command before any request, right after the first line.
  settings_.repo_owner.clear();
  run();
  EXPECT_EQ(out_.str(), "  Checking for updates...\n");
  EXPECT_EQ(err_.str(), "  Update failed: ConfigError: No repository owner set\n");

  out_.str("");
  err_.str("");
  // Settings are rebuilt and pointed back at the fake, so only the bad running version can cause
  // this failure.
  settings_ = default_update_settings();
  settings_.api_url = fake_.url();
  settings_.current_version = "0.1";
  run();
  EXPECT_EQ(err_.str(), "  Update failed: SemVerError: Not a semantic version: 0.1\n");
  // The version is parsed before any request, and the owner case made none either, so the fake
  // stays empty.
  EXPECT_TRUE(fake_.requests().empty());
}

TEST_F(UpdateCommand, ReleaseTextsReachTheConsoleWithoutControlCharacters) {
  // Both the asset name and its address carry ESC and BEL bytes. Whatever step fails, neither byte
  // may reach either stream, and the name must appear on standard output with each of those bytes
  // replaced by U+FFFD.
  const std::string hostile_name = "inkra-" + settings_.target + "\x1b]0;owned\x07.tar.gz";
  fake_.answer(RELEASES_PATH,
               {.body = test_support::release_list_json(
                    {{"v0.1.11", {{hostile_name, fake_.url() + "/dl/\x1b[2J", std::nullopt}}}})});
  run();
  const std::string all = out_.str() + err_.str();
  EXPECT_EQ(all.find('\x1b'), std::string::npos);
  EXPECT_EQ(all.find('\x07'), std::string::npos);
  EXPECT_NE(out_.str().find("\uFFFD]0;owned\uFFFD.tar.gz"), std::string::npos) << out_.str();
  EXPECT_TRUE(err_.str().starts_with("  Update failed: ")) << err_.str();
  expect_executable_untouched();
}

}  // namespace
}  // namespace inkra::update
