/*
 * Tests read_archive_entry, which takes the bytes of a gzip-compressed tar archive, the
 * executable's name and a size cap, and returns the contents of the single entry with exactly that
 * path, or an UpdateError. Archives are built in memory by make_tar_gz from TarEntry lists, so
 * each case controls entry paths, types, link targets and sizes. The cases cover finding the right
 * entry, the inclusive cap, refusals for paths, links, devices, duplicates, absent, empty and
 * oversize entries, and truncated or non-archive input.
 */
#include "update/archive_entry.h"

#include <gtest/gtest.h>

#include "support/release_fake.h"

namespace inkra::update {
namespace {

using test_support::make_tar_gz;
using test_support::TarEntry;
using Type = TarEntry::Type;

// Cap in bytes passed to every call; it is small so cases can cross it cheaply.
constexpr std::size_t CAP = 1024;

TEST(ArchiveEntry, TakesOnlyTheExecutableEntry) {
  // Only the top-level "inkra" matches. "docs/inkra" has the same file name but another path, and
  // the directory and other regular files around it are passed over without error.
  const std::string archive = make_tar_gz({
      {.path = "README.md", .contents = "read me"},
      {.path = "docs", .type = Type::Directory},
      {.path = "docs/inkra", .contents = "not this one"},
      {.path = "inkra", .contents = "#!new executable"},
      {.path = "LICENSE", .contents = "licence"},
  });
  const auto entry = read_archive_entry(archive, "inkra", CAP);
  ASSERT_TRUE(entry) << entry.error().message();
  EXPECT_EQ(*entry, "#!new executable");
}

TEST(ArchiveEntry, EntryOfExactlyTheCapIsTaken) {
  // An entry of exactly CAP bytes is returned, while CAP + 1 fails in the "too large" case below,
  // so the cap is inclusive.
  const std::string archive = make_tar_gz({{.path = "inkra", .contents = std::string(CAP, 'x')}});
  EXPECT_EQ(read_archive_entry(archive, "inkra", CAP), std::string(CAP, 'x'));
}

TEST(ArchiveEntry, RefusesHostileOrUnusableArchives) {
  const TarEntry good{.path = "inkra", .contents = "binary"};
  struct Case {
    const char* name;
    std::vector<TarEntry> entries;
    std::string detail;
  };
  // Several bad entries come after the good one ("nested parent path", "symlink elsewhere", the
  // second "two executables"), so every entry is inspected, not only those before the executable.
  // A bad path or link fails even when it is not the executable. "./inkra" does not count as the
  // name. Three skipped entries of 2 × CAP bytes each fail with "entries too large" though the
  // executable itself is tiny, so skipped entries are bounded too.
  const Case cases[] = {
      {"parent path", {{.path = "../inkra", .contents = "x"}, good}, "unsafe entry path ../inkra"},
      {"nested parent path",
       {good, {.path = "a/../../etc/passwd", .contents = "x"}},
       "unsafe entry path a/../../etc/passwd"},
      {"absolute path",
       {{.path = "/usr/bin/inkra", .contents = "x"}, good},
       "unsafe entry path /usr/bin/inkra"},
      {"symlink executable",
       {{.path = "inkra", .type = Type::Symlink, .link_target = "/bin/sh"}},
       "link or special entry inkra"},
      {"hardlink executable",
       {{.path = "other", .contents = "x"},
        {.path = "inkra", .type = Type::Hardlink, .link_target = "other"}},
       "link or special entry inkra"},
      {"symlink elsewhere",
       {good, {.path = "lib", .type = Type::Symlink, .link_target = "/"}},
       "link or special entry lib"},
      {"device", {{.path = "null", .type = Type::CharDevice}, good}, "link or special entry null"},
      {"two executables", {good, good}, "more than one executable entry"},
      {"no executable", {{.path = "bin/inkra", .contents = "x"}}, "no entry named inkra"},
      {"prefixed name only", {{.path = "./inkra", .contents = "x"}}, "no entry named inkra"},
      {"empty executable", {{.path = "inkra", .contents = ""}}, "the executable's entry is empty"},
      {"too large",
       {{.path = "inkra", .contents = std::string(CAP + 1, 'x')}},
       "the executable's entry is too large"},
      {"skipped entries too large",
       {{.path = "a", .contents = std::string(2 * CAP, 'a')},
        {.path = "b", .contents = std::string(2 * CAP, 'b')},
        {.path = "c", .contents = std::string(2 * CAP, 'c')},
        good},
       "entries too large"},
  };
  for (const Case& c : cases) {
    const auto entry = read_archive_entry(make_tar_gz(c.entries), "inkra", CAP);
    ASSERT_FALSE(entry) << c.name;
    // Every refusal is one message: the fixed prefix followed by the case's detail.
    EXPECT_EQ(entry.error().message(), "UpdateError: Unusable release archive: " + c.detail)
        << c.name;
  }
}

TEST(ArchiveEntry, RefusesTruncatedAndForeignBytes) {
  // A 600-byte entry followed by a second entry gives a compressed stream long enough to cut at
  // several points.
  const std::string archive = make_tar_gz({{.path = "inkra", .contents = std::string(600, 'e')},
                                           {.path = "LICENSE", .contents = "licence"}});
  // Cuts are: half the stream, all but the last 9 bytes (this removes gzip's 8-byte trailer and
  // one more byte), the first 10 bytes, nothing, and plain text. Only the message prefix is
  // checked for these.
  const std::string cuts[] = {archive.substr(0, archive.size() / 2),
                              archive.substr(0, archive.size() - 9), archive.substr(0, 10), "",
                              "plain text, not an archive"};
  for (const std::string& bytes : cuts) {
    const auto entry = read_archive_entry(bytes, "inkra", CAP);
    ASSERT_FALSE(entry) << bytes.size();
    EXPECT_TRUE(entry.error().message().starts_with("UpdateError: Unusable release archive: "))
        << entry.error().message();
  }
}

}  // namespace
}  // namespace inkra::update
