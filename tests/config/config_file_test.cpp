/*
 * Drives load_config, save_config and the path lookups against a real temporary folder, with
 * XDG_CONFIG_HOME pointed into it by the fixture before each test. Each test checks either the
 * returned value or the error chain, whose first entry names the operation and path and whose
 * second holds the cause. It then inspects the files, links and permission bits left on disk.
 * Reading cases cover missing, oversized, non-regular, badly encoded and deeply nested files.
 * Writing cases cover symbolic links, new private folders, whole-file replacement and failures
 * that must leave earlier state untouched.
 */
#include "config/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "config/location.h"
#include "config/nesting_depth.h"
#include "support/read_file.h"
#include "support/scoped_environment.h"
#include "support/temporary_folder.h"

namespace inkra::config {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;

// Points the settings folder at a fresh temporary folder for one test.
class ConfigFileTest : public ::testing::Test {
 protected:
  // Runs before every test, so each one starts with the settings folder at root_/settings, which
  // does not exist yet.
  void SetUp() override { point_settings_at(root_ / "settings"); }

  // Tests that move the settings folder call this again after SetUp, and the new value replaces
  // the old one.
  void point_settings_at(const fs::path& dir) { environment_.set("XDG_CONFIG_HOME", dir.string()); }

  // The path config_dir is expected to return: the program's own subfolder below the settings
  // folder.
  fs::path dir() const { return root_ / "settings" / "inkra"; }
  fs::path file() const { return dir() / "config.toml"; }

  // Creates any missing parents first; binary mode keeps CRLF and invalid UTF-8 bytes exactly as
  // given.
  static void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  // Masks off the file-type bits so results compare directly with 0600 or 0700; a failed stat
  // records a test failure and yields 0 from the zeroed struct.
  static unsigned mode_of(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
  }

  // Declaration order matters: root_ is initialised from folder_, so folder_ must be constructed
  // first.
  const test_support::TemporaryFolder folder_{"inkra-config"};
  const fs::path root_ = folder_.path();
  test_support::ScopedEnvironment environment_;
};

TEST_F(ConfigFileTest, LocationBelowTheSettingsFolder) {
  EXPECT_EQ(config_dir(), dir());
  EXPECT_EQ(config_path(), file());
}

// With neither variable set, no settings folder can be found, and lookup, load and save must all
// report the same one-entry chain without wrapping it.
TEST_F(ConfigFileTest, NoSettingsFolderIsTheSameErrorEverywhere) {
  environment_.unset("XDG_CONFIG_HOME");
  environment_.unset("HOME");
  const std::string expected = "Could not determine config directory";
  ASSERT_FALSE(config_path());
  EXPECT_EQ(config_path().error().chain(), std::vector{expected});
  ASSERT_FALSE(load_config());
  EXPECT_EQ(load_config().error().chain(), std::vector{expected});
  // The failure is expected before any write, so the key's value plays no part.
  const Status saved = save_config({.api_key = "k"});
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().chain(), std::vector{expected});
}

// A missing file is not an error: load succeeds and holds an empty optional.
TEST_F(ConfigFileTest, NothingAtThePathIsNoFile) {
  const auto missing = load_config();
  ASSERT_TRUE(missing) << missing.error().message();
  EXPECT_FALSE(missing->has_value());

  // A plain file where a folder of the path should be hides the file as well.
  write(root_ / "settings", "not a folder");
  // root_/settings is now a plain file, so nothing can exist below it; load still reports no file
  // rather than a read failure.
  const auto hidden = load_config();
  ASSERT_TRUE(hidden) << hidden.error().message();
  EXPECT_FALSE(hidden->has_value());
}

// Unknown keys, keys under other tables, comments and a leading BOM are all ignored, and a missing
// base_url leaves the Config at its default.
TEST_F(ConfigFileTest, ReadsTheFile) {
  struct Case {
    std::string bytes;
    Config config;
  };
  const Case cases[] = {
      {"api_key = \"k1\"\nbase_url = \"https://b.example\"\n",
       {.api_key = "k1", .base_url = "https://b.example"}},
      {"# note\napi_key = \"k2\"\nextra = 3\n[table]\nbase_url = 1\n", {.api_key = "k2"}},
      {"\xEF\xBB\xBF"
       "api_key = \"k3\"\n",
       {.api_key = "k3"}},
  };
  for (const Case& c : cases) {
    write(file(), c.bytes);
    const auto config = load_config();
    ASSERT_TRUE(config) << c.bytes << "\n" << config.error().message();
    EXPECT_EQ(*config, c.config) << c.bytes;
  }
}

// The outer text tells encoding failures (read) from TOML or field failures (parse), and the inner
// entry gives the cause.
TEST_F(ConfigFileTest, RefusesTheFileWithItsContext) {
  const std::string read_text = "Failed to read config from " + file().string();
  const std::string parse_text = "Failed to parse config from " + file().string();
  struct Case {
    std::string bytes;
    std::string outer;
    std::string cause;  // empty: any text of the TOML reader
  };
  const Case cases[] = {
      {"base_url = \"https://b.example\"\n", parse_text, "missing field `api_key`"},
      {"api_key = 42\n", parse_text,
       "invalid type for `api_key`: expected a string, found integer"},
      {"api_key = \n", parse_text, ""},
      {std::string("\xFF\xFE"
                   "a\0=\0",
                   6),
       read_text, "The file is not valid UTF-8"},
      {"api_key = \"\xC3\"\n", read_text, "The file is not valid UTF-8"},
  };
  for (const Case& c : cases) {
    write(file(), c.bytes);
    const auto config = load_config();
    ASSERT_FALSE(config) << c.bytes;
    const auto& chain = config.error().chain();
    // Exactly two entries: the cause is not wrapped any further.
    ASSERT_EQ(chain.size(), 2u) << c.bytes;
    EXPECT_EQ(chain[0], c.outer);
    if (!c.cause.empty()) {
      EXPECT_EQ(chain[1], c.cause);
    }
  }
}

// A dotted key or header of `names` names, "a.a.….a".
std::string dotted(std::size_t names) {
  // For names = 3 this yields "a.a.a"; both 1 and 0 yield "a", since the loop starts at 1.
  std::string out = "a";
  for (std::size_t i = 1; i < names; ++i) out += ".a";
  return out;
}

// The depth check must refuse these before the TOML reader sees them. Even 30,000 levels, which
// that reader could handle, get the same nesting error as 60,000.
TEST_F(ConfigFileTest, DeeplyNestedFileIsRefusedBeforeTheReader) {
  struct Case {
    const char* name;
    std::string deep_line;
  };
  // 60,000 levels overflowed the reader's stack; 30,000 went through it.
  const Case cases[] = {
      {"key of 60,000 levels", dotted(60'000) + " = 1\n"},
      {"key of 30,000 levels", dotted(30'000) + " = 1\n"},
      {"header of 60,000 levels", "[" + dotted(60'000) + "]\n"},
      {"header of 30,000 levels", "[" + dotted(30'000) + "]\n"},
      {"one level more than allowed", dotted(MAX_NESTING_DEPTH + 2) + " = 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The valid api_key line comes first, so the deep line is the only possible reason to fail.
    write(file(), "api_key = \"k\"\n" + c.deep_line);
    const auto config = load_config();
    ASSERT_FALSE(config);
    EXPECT_EQ(config.error().chain(),
              (std::vector<std::string>{"Failed to parse config from " + file().string(),
                                        "Keys, tables or values nested more than " +
                                            std::to_string(MAX_NESTING_DEPTH) + " levels deep"}));
  }

  // A key of n names counts as n − 1 levels, so MAX_NESTING_DEPTH + 1 names sits exactly at the
  // limit and loads.
  write(file(), "api_key = \"k\"\n" + dotted(MAX_NESTING_DEPTH + 1) + " = 1\n");
  const auto at_limit = load_config();
  ASSERT_TRUE(at_limit) << at_limit.error().message();
  EXPECT_EQ(at_limit->value().api_key, "k");
}

TEST_F(ConfigFileTest, FolderAtTheFilesPlaceFailsToRead) {
  fs::create_directories(file());
  const auto config = load_config();
  ASSERT_FALSE(config);
  EXPECT_EQ(config.error().message(), "Failed to read config from " + file().string());
  EXPECT_EQ(config.error().chain().size(), 2u);
}

TEST_F(ConfigFileTest, ReadsOnlyASmallRegularFile) {
  // 1 MiB, the largest size expected to load.
  constexpr std::size_t LIMIT = std::size_t{1} << 20;
  const std::string key_line = "api_key = \"k\"\n";
  // A comment pads the text to the size it needs, so only the size decides.
  const auto padded = [&](std::size_t size) {
    // key_line is 14 bytes, and '#' plus '\n' add 2, so padded(LIMIT) holds LIMIT − 16 x's and is
    // exactly LIMIT bytes long; size must be at least 16.
    return key_line + "#" + std::string(size - key_line.size() - 2, 'x') + "\n";
  };
  write(file(), padded(LIMIT));
  const auto at_limit = load_config();
  ASSERT_TRUE(at_limit) << at_limit.error().message();
  EXPECT_EQ(at_limit->value().api_key, "k");

  struct Case {
    const char* name;
    std::function<void()> place;
  };
  // None of these is a small regular file: reading the link to /dev/zero never reaches an end, and
  // opening an unwritten FIFO for reading blocks, so both must be refused as read failures.
  const Case cases[] = {
      {"one byte over the limit", [&] { write(file(), padded(LIMIT + 1)); }},
      {"two MiB", [&] { write(file(), padded(2 * LIMIT)); }},
      {"link to an endless device", [&] { fs::create_symlink("/dev/zero", file()); }},
      {"FIFO nobody writes to", [&] { ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0); }},
      {"folder", [&] { fs::create_directories(file()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the folder removes the previous case's file, link, FIFO or folder, which would
    // otherwise make create_symlink or mkfifo fail.
    fs::remove_all(dir());
    fs::create_directories(dir());
    c.place();
    const auto config = load_config();
    ASSERT_FALSE(config);
    EXPECT_EQ(config.error().message(), "Failed to read config from " + file().string());
    EXPECT_EQ(config.error().chain().size(), 2u);
  }
}

// A save must keep config.toml as a link and write into whatever it finally resolves to, with mode
// 0600, leaving no extra file in either folder.
TEST_F(ConfigFileTest, SavesThroughASymbolicLinkToItsTarget) {
  const fs::path kept = root_ / "dotfiles" / "inkra.toml";
  struct Case {
    const char* name;
    fs::path link_text;           // what config.toml points to
    std::optional<fs::path> hop;  // a link in between, pointing at `kept`
    bool target_exists;
  };
  const Case cases[] = {
      {"absolute link", kept, std::nullopt, true},
      {"relative link", fs::path("..") / ".." / "dotfiles" / "inkra.toml", std::nullopt, true},
      {"link to a link", root_ / "hop.toml", root_ / "hop.toml", true},
      {"link to a file not made yet", kept, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root_ / "dotfiles");
    fs::remove_all(dir());
    fs::remove(root_ / "hop.toml");
    fs::create_directories(kept.parent_path());
    fs::create_directories(dir());
    if (c.target_exists) {
      write(kept, "api_key = \"the old key\"\n");
      // 0644 lets the mode check below show that the save tightened the mode.
      fs::permissions(kept, fs::perms(0644));
    }
    // In the link-to-a-link case, config.toml points at hop.toml, which in turn points at kept.
    if (c.hop) fs::create_symlink(kept, *c.hop);
    // The relative case resolves from the link's folder root_/settings/inkra, so
    // "../../dotfiles/inkra.toml" reaches kept.
    fs::create_symlink(c.link_text, file());

    const Status saved = save_config({.api_key = "new", .base_url = "https://b.example"});
    ASSERT_TRUE(saved) << saved.error().message();
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(file())));
    EXPECT_EQ(fs::read_symlink(file()), c.link_text);
    if (c.hop) {
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(*c.hop)));
    }
    EXPECT_EQ(read_file(kept), "api_key = \"new\"\nbase_url = \"https://b.example\"\n");
    EXPECT_EQ(mode_of(kept), 0600u);
    // One entry in each folder: only the target and the link, so no temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(kept.parent_path()), fs::directory_iterator()),
              1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir()), fs::directory_iterator()), 1);
  }
}

// A link that points at itself cannot resolve. Save must fail with the write error and leave the
// link in place.
TEST_F(ConfigFileTest, LinkLoopFailsToWrite) {
  fs::create_directories(dir());
  fs::create_symlink("config.toml", file());
  const Status saved = save_config({.api_key = "k"});
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().message(), "Failed to write config to " + file().string());
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file())));
}

// Runs once without and once with the folder present, because creating the folder is a step
// separate from writing the file.
TEST_F(ConfigFileTest, SavesExactlyTwoLines) {
  for (const bool folder_exists : {false, true}) {
    if (folder_exists) fs::create_directories(dir());
    const Status saved = save_config({.api_key = "abc123", .base_url = "https://b.example"});
    ASSERT_TRUE(saved) << saved.error().message();
    EXPECT_EQ(read_file(file()), "api_key = \"abc123\"\nbase_url = \"https://b.example\"\n");
    // Resets to an empty settings folder for the next pass.
    fs::remove_all(dir());
  }
}

// Both levels above the program's folder are missing, so save must create all three folders with
// mode 0700 and the file with 0600.
TEST_F(ConfigFileTest, NewFoldersAndFileArePrivate) {
  point_settings_at(root_ / "missing" / "parent");
  const fs::path new_dir = root_ / "missing" / "parent" / "inkra";
  ASSERT_TRUE(save_config({.api_key = "k"}));
  for (const fs::path& folder : {root_ / "missing", root_ / "missing" / "parent", new_dir}) {
    EXPECT_EQ(mode_of(folder), 0700u) << folder;
  }
  EXPECT_EQ(mode_of(new_dir / "config.toml"), 0600u);
}

// The old file has a longer value, an extra key and mode 0644; none of that may survive the save.
TEST_F(ConfigFileTest, ReplacesTheOldFileWhole) {
  write(file(), "api_key = 'an old key that is longer than the new one'\nother = 1\n");
  fs::permissions(file(), fs::perms(0644));
  ASSERT_TRUE(save_config({.api_key = "k"}));
  EXPECT_EQ(mode_of(file()), 0600u);
  // Only api_key was given, so base_url is written with its default value.
  EXPECT_EQ(read_file(file()),
            "api_key = \"k\"\nbase_url = \"" + std::string(DEFAULT_BASE_URL) + "\"\n");
  // No temporary file left beside the config file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir()), fs::directory_iterator()), 1);
}

// Either the program's folder or its parent is a plain file. Both fail at the folder step with a
// two-entry chain, and the blocking file keeps its bytes.
TEST_F(ConfigFileTest, PlainFileAtTheFoldersPlaceFailsToCreate) {
  for (const fs::path& blocker : {dir(), root_ / "settings"}) {
    write(blocker, "in the way");
    const Status saved = save_config({.api_key = "k"});
    ASSERT_FALSE(saved) << blocker;
    EXPECT_EQ(saved.error().message(), "Failed to create config dir: " + dir().string());
    EXPECT_EQ(saved.error().chain().size(), 2u);
    EXPECT_EQ(read_file(blocker), "in the way");
    // Removes the blocker so the next pass starts with nothing under settings.
    fs::remove_all(root_ / "settings");
  }
}

// A non-empty folder where the file should go cannot be replaced. The write fails, the folder and
// its content remain, and dir() still holds only that one entry.
TEST_F(ConfigFileTest, FailedWriteLeavesNothingBehind) {
  fs::create_directories(file() / "inside");
  const Status saved = save_config({.api_key = "k"});
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().message(), "Failed to write config to " + file().string());
  EXPECT_EQ(saved.error().chain().size(), 2u);
  EXPECT_TRUE(fs::is_directory(file() / "inside"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir()), fs::directory_iterator()), 1);
}

// Invalid UTF-8 in a value makes the save fail, and the existing file keeps its old bytes.
TEST_F(ConfigFileTest, UnwritableValueKeepsTheOldFile) {
  const std::string old = "api_key = \"old\"\n";
  write(file(), old);
  EXPECT_FALSE(save_config({.api_key = "bad\xFF"}));
  EXPECT_EQ(read_file(file()), old);
}

// Each value hits a quoting corner: both quote kinds, backslashes, line breaks at either end, runs
// of quotes, control bytes including NUL, and non-ASCII text. Saving and then loading must give
// back the exact Config.
TEST_F(ConfigFileTest, RoundTripsAwkwardValues) {
  const std::string values[] = {
      "plain",
      "",
      "quote \" inside",
      "back\\slash",
      "both \\ and ' quote",
      "it's \"x\"",
      "tab\there",
      "line\nfeed",
      "\nleading line feed",
      "trailing line feed\n",
      "carriage\rreturn",
      "crlf\r\nline",
      "\"\"\"\"\"\"\" seven quotes and ''''",
      "seven \"\"\"\"\"\"\" quotes\r\nand ''''",
      "ends with quotes\"\"",
      "ends with quotes\n\"\"",
      "''ends with single quotes''",
      "\n''' and \\",
      "esc \x1b[2J bell \a nul " + std::string(1, '\0') + " del \x7f",
      "\b\f\v\x1f",
      "h\u00E9llo \u4E16\u754C \U0001F600 \u0085",
  };
  for (const std::string& value : values) {
    // The suffix makes the two fields differ, so swapping them would show.
    const Config config{.api_key = value, .base_url = value + "/url"};
    ASSERT_TRUE(save_config(config)) << value;
    const auto loaded = load_config();
    // On failure, prints the value, the file as written and the innermost cause.
    ASSERT_TRUE(loaded) << value << "\n"
                        << read_file(file()).value_or("") << "\n"
                        << loaded.error().chain().back();
    ASSERT_TRUE(loaded->has_value());
    EXPECT_EQ(**loaded, config) << read_file(file()).value_or("");
  }
}

}  // namespace
}  // namespace inkra::config
