/*
 * Runs the built program's update command end to end against a local fake of the release service,
 * checking its exact output, its exit status and what becomes of the executable. The fixture
 * copies the build into its own bin folder with a distinct mode and points the copy at the fake
 * through an environment variable. Each test then calls serve() to set the release list and the
 * download answer before run_copy() starts the copy. Scenarios cover a successful replacement, a
 * digest mismatch, refused executables, an up-to-date list and release sources that stall.
 */
#include <elf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "base/build_settings.h"
#include "e2e/program_fixture.h"
#include "support/read_file.h"
#include "support/release_fake.h"
#include "update/digest.h"

namespace inkra::e2e {
namespace {

namespace fs = std::filesystem;

// Path at which the fake answers with the release list; the first request of every update run is
// checked against it.
constexpr const char* RELEASES_PATH = "/repos/palmetrex/inkra-cli/releases";
// Not the build's own mode, so keeping the old mode cannot pass by accident.
constexpr fs::perms OLD_MODE = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;
// A real program of this machine, which tells it runs by what it prints.
const std::string NEW_PROGRAM = test_support::read_file("/bin/echo").value();

// The update replaces the running executable, so each scenario runs a copy of the test
// build in a folder of its own, never the build itself.
class ProgramUpdate : public ProgramTest {
 protected:
  // Copies first, then sets OLD_MODE, so every scenario starts from the build's bytes with a mode
  // the update must keep; the URL variable sends the copy to the fake rather than the real
  // service.
  ProgramUpdate() : copy_(home.path() / "bin" / "inkra") {
    fs::create_directories(copy_.parent_path());
    fs::copy_file(INKRA_E2E_PROGRAM, copy_);
    fs::permissions(copy_, OLD_MODE);
    extra_environment["INKRA_TEST_RELEASE_API_URL"] = releases_.url();
  }

  // Built from this build's target triple, so the served asset always matches the machine under
  // test.
  std::string asset_name() const {
    return "inkra-" + std::string(build::TARGET_TRIPLE) + ".tar.gz";
  }
  std::string asset_url() const { return releases_.url() + "/download/" + asset_name(); }

  // Serves `tags` as the release list, each with this target's asset holding `archive`.
  void serve(const std::vector<std::string>& tags, const std::string& archive,
             std::optional<std::string> digest) {
    // Every tag gets the same asset name, URL and digest, and one download path serves `archive`
    // for all of them; a std::nullopt digest lists the asset without one.
    std::vector<test_support::FakeRelease> releases;
    for (const auto& tag : tags) releases.push_back({tag, {{asset_name(), asset_url(), digest}}});
    releases_.answer(RELEASES_PATH, {.body = test_support::release_list_json(releases)});
    releases_.answer("/download/" + asset_name(),
                     {.body = archive, .content_type = "application/octet-stream"});
  }

  // Runs the copy rather than INKRA_E2E_PROGRAM, with the fixture's environment, which carries the
  // release URL and any variables a test adds.
  CommandResult run_copy(const std::vector<std::string>& args) const {
    return run_command(copy_.string(), args, environment());
  }

  // The output up to the latest-version line, which has no line feed so that found_lines() or a
  // failure message continues it; v0.1.10 is the version the build is expected to report.
  std::string checking_lines() const {
    return "  Checking for updates...\nChecking target-arch... " +
           std::string(build::TARGET_TRIPLE) +
           "\nChecking current version... v0.1.10\nChecking latest released version... ";
  }

  // Fits both a list of v0.1.11 alone and v0.1.11 with v0.1.10, since the count printed is 1 in
  // both; the copy's path appears canonicalised, and the text ends at the last line before
  // extraction.
  std::string found_lines() const {
    return "v0.1.11 (1 versions compatible)\nNew release found! v0.1.10 --> v0.1.11\n"
           "New release is compatible\n\ninkra release status:\n  * Current exe: \"" +
           fs::canonical(copy_).string() + "\"\n  * New exe release: \"" + asset_name() +
           "\"\n  * New exe download url: \"" + asset_url() +
           "\"\n\nThe new release will be downloaded/extracted and the existing binary will "
           "be replaced.\nDownloading...\n";
  }

  // More than one when something beside the copy was left behind, such as a partial file.
  std::ptrdiff_t files_in_its_folder() const {
    // Counts every entry in the copy's folder, so any temporary or leftover file next to the copy
    // makes it exceed 1.
    return std::distance(fs::directory_iterator(copy_.parent_path()), {});
  }

  // The state a failed or skipped update must leave behind: the build's exact bytes, OLD_MODE and
  // nothing else in the folder.
  void expect_copy_untouched() const {
    EXPECT_EQ(test_support::read_file(copy_), test_support::read_file(INKRA_E2E_PROGRAM));
    EXPECT_EQ(fs::status(copy_).permissions(), OLD_MODE);
    EXPECT_EQ(files_in_its_folder(), 1);
  }

  // Records each request it receives, so tests can check what an update fetched and with which
  // headers.
  test_support::ReleaseFake releases_;
  fs::path copy_;
};

// The executable sits under the name inkra beside a LICENSE file, so the update has to pick the
// program out of several entries.
std::string archive_holding(const std::string& program) {
  return test_support::make_tar_gz(
      {{.path = "inkra", .contents = program}, {.path = "LICENSE", .contents = "text"}});
}

std::string new_archive() {
  return archive_holding(NEW_PROGRAM);
}

TEST_F(ProgramUpdate, NewerCompatibleReleaseReplacesTheRunningCopy) {
  const std::string archive = new_archive();
  struct Case {
    const char* name;
    std::optional<std::string> digest;
  };
  // Both cases must install: one with a digest of the exact served bytes in "sha256:<hex>" form,
  // and one with an asset that lists no digest.
  const Case cases[] = {
      {"listed digest", "sha256:" + update::sha256_hex(archive).value()},
      {"no digest", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case replaced the copy with echo, so each case first restores the build's bytes
    // and OLD_MODE.
    fs::copy_file(INKRA_E2E_PROGRAM, copy_, fs::copy_options::overwrite_existing);
    fs::permissions(copy_, OLD_MODE);
    serve({"v0.1.11", "v0.1.10"}, archive, c.digest);

    const CommandResult result = run_copy({"update"});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_output,
              checking_lines() + found_lines() +
                  "Extracting archive... Done\nReplacing binary file... Done\n"
                  "  Updated inkra: 0.1.10 \u2192 0.1.11\n  Done.\n");
    EXPECT_EQ(result.standard_error, "");
    // The content comes from the archive, but the mode is still the old copy's.
    EXPECT_EQ(test_support::read_file(copy_), NEW_PROGRAM);
    EXPECT_EQ(fs::status(copy_).permissions(), OLD_MODE);
    EXPECT_EQ(files_in_its_folder(), 1);
    // The copy is now /bin/echo, so it prints its three arguments, which proves the installed file
    // runs.
    EXPECT_EQ(run_copy({"replaced", "by", "v0.1.11"}).standard_output, "replaced by v0.1.11\n");
  }
  const auto requests = releases_.requests();
  // Two requests per case, the list and then the archive; the checks below look at the first case.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].path, RELEASES_PATH);
  EXPECT_EQ(requests[1].path, "/download/" + asset_name());
  EXPECT_EQ(requests[1].header("Authorization"), std::nullopt);
}

TEST_F(ProgramUpdate, DigestMismatchLeavesTheCopyByteForByte) {
  // A well-formed 64-character hex digest that the archive's own digest is expected not to match.
  const std::string wrong(64, 'f');
  const std::string archive = new_archive();
  serve({"v0.1.11"}, archive, "sha256:" + wrong);

  const CommandResult result = run_copy({"update"});
  // A failed update still exits 0: the error goes to standard error with the listed digest before
  // the computed one, and standard output stops after "Downloading...".
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.standard_output, checking_lines() + found_lines());
  EXPECT_EQ(result.standard_error, "  Update failed: UpdateError: SHA-256 mismatch: expected " +
                                       wrong + ", got " + update::sha256_hex(archive).value() +
                                       "\n");
  expect_copy_untouched();
}

TEST_F(ProgramUpdate, OnlyAProgramOfThisMachineIsInstalled) {
  const std::string own = test_support::own_elf_header();
  const std::uint16_t foreign = test_support::foreign_elf_machine();
  const std::string refused =
      "  Update failed: UpdateError: The release's executable is not a "
      "program for this machine: ";
  struct Case {
    const char* name;
    std::string program;
    std::string why;  // empty: installed
  };
  // The foreign-machine and 32-bit cases change one field of this machine's own ELF header; 24
  // bytes is shorter than the 64-byte ELF64 header.
  const Case cases[] = {
      {"text file", "release notes\n", "not an ELF file"},
      {"script", "#!/bin/sh\necho hello\n", "not an ELF file"},
      {"ELF of another machine",
       test_support::with_half_word(own, test_support::ELF_MACHINE_OFFSET, foreign) + "code",
       "built for ELF machine " + std::to_string(foreign) + ", not " +
           std::to_string(test_support::own_elf_machine())},
      {"32-bit ELF", test_support::with_byte(own, EI_CLASS, ELFCLASS32) + "code",
       "not a 64-bit ELF file"},
      {"truncated ELF header", own.substr(0, 24), "its ELF header is cut short"},
      {"program of this machine", own + "code", ""},
  };
  // The accepted case comes last because it replaces the copy, and any refused case after it would
  // fail expect_copy_untouched().
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    serve({"v0.1.11"}, archive_holding(c.program), std::nullopt);

    const CommandResult result = run_copy({"update"});
    EXPECT_EQ(result.exit_status, 0);
    if (c.why.empty()) {
      EXPECT_EQ(result.standard_error, "");
      EXPECT_EQ(test_support::read_file(copy_), c.program);
      EXPECT_EQ(fs::status(copy_).permissions(), OLD_MODE);
      continue;
    }
    // The refusal comes once extraction has begun: "Extracting archive... " is printed, but never
    // its "Done".
    EXPECT_EQ(result.standard_output, checking_lines() + found_lines() + "Extracting archive... ");
    EXPECT_EQ(result.standard_error, refused + c.why + "\n");
    expect_copy_untouched();
  }
}

TEST_F(ProgramUpdate, UpToDateNamesTheRunningVersionTwice) {
  // The newest tag equals the running v0.1.10, so nothing is downloaded.
  serve({"v0.1.10", "v0.1.9"}, new_archive(), std::nullopt);

  const CommandResult result = run_copy({"update"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.standard_output,
            checking_lines() + "  Updated inkra: 0.1.10 \u2192 0.1.10\n  Done.\n");
  EXPECT_EQ(result.standard_error, "");
  expect_copy_untouched();
  // Only the release list was fetched, never the archive.
  EXPECT_EQ(releases_.requests().size(), 1u);
}

TEST_F(ProgramUpdate, SlowReleaseSourceEndsWithTheFailureText) {
  const test_support::SilentListener silent(test_support::SilentListener::Mode::Stalls);
  // Two bytes a second: never silent, yet far below any download that gets anywhere. Its
  // whole answer takes 30 s, so only the limit can end the command soon.
  const test_support::DripSource drip(std::chrono::milliseconds(500));
  struct Case {
    const char* name;
    std::string url;
    const char* stall_seconds;
  };
  // One source stalls and one drips; each sets its own stall limit in seconds, passed as text.
  const Case cases[] = {
      {"silent", silent.url(), "1"},
      {"dripping", drip.url(), "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    extra_environment["INKRA_TEST_RELEASE_API_URL"] = c.url;
    extra_environment["INKRA_TEST_RELEASE_STALL_SECONDS"] = c.stall_seconds;

    const auto started = std::chrono::steady_clock::now();
    const CommandResult result = run_copy({"update"});
    // Well above a limit of one or two seconds yet far below the drip's full answer, so finishing
    // in time shows that the limit ended the request.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(12));
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.standard_output, checking_lines());
    EXPECT_TRUE(result.standard_error.starts_with("  Update failed: HttpClientError: "))
        << result.standard_error;
    EXPECT_NE(result.standard_error.find("Operation too slow"), std::string::npos)
        << result.standard_error;
    expect_copy_untouched();
  }
}

}  // namespace
}  // namespace inkra::e2e
