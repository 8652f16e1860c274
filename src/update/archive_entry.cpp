/*
 * Extracts one named file from a gzip'd tar in memory with libarchive. Every header in the archive
 * is read and checked for entry count, path, type and declared size against a running budget. Only
 * the entry whose path equals `entry_name` has its data unpacked; the others are skipped unread.
 * `ArchivePtr` frees the reader on every return path, so each early refusal releases it.
 */
#include "update/archive_entry.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <optional>

#include "update/update_error.h"

namespace inkra::update {
namespace {

// A release archive holds a handful of files; far more means it is not one of ours.
constexpr std::size_t MAX_ENTRIES = 4096;
// Everything unpacked, skipped entries included, relative to the largest entry allowed.
constexpr std::size_t UNPACKED_BUDGET_FACTOR = 4;
// Read buffer size for `read_data`; it lives on the stack.
constexpr std::size_t READ_CHUNK = 64 * 1024;

// Lets `unique_ptr` release the reader with `archive_read_free`.
struct ArchiveCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveCloser>;

// Refuses an empty path, an absolute path and any path with a component exactly "..". For example
// "a/../b" is refused, while "a/..b" and "dir/" pass.
bool is_unsafe_path(std::string_view path) {
  if (path.empty() || path.front() == '/') return true;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    if (path.substr(0, slash) == "..") return true;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return false;
}

// Every refusal carries the same prefix and the `Update` error kind.
tl::unexpected<Error> refuse(std::string_view detail) {
  return fail_with(ErrorKind::Update, "Unusable release archive: " + std::string(detail));
}

// Uses libarchive's message when it has one, else a generic detail.
tl::unexpected<Error> archive_failure(archive* a) {
  const char* text = archive_error_string(a);
  return refuse(text != nullptr ? text : "unreadable archive data");
}

// Appends chunks until libarchive reports 0. Because every append is checked first, `out.size()`
// never exceeds `max_size`, so the subtraction cannot wrap. With a max of 100, 90 already read and
// 20 more arriving, 20 > 10 refuses.
Result<std::string> read_data(archive* a, std::size_t max_size) {
  std::string out;
  char chunk[READ_CHUNK];
  while (true) {
    const la_ssize_t got = archive_read_data(a, chunk, sizeof chunk);
    if (got < 0) return archive_failure(a);
    if (got == 0) return out;
    if (static_cast<std::size_t>(got) > max_size - out.size()) {
      return refuse("the executable's entry is too large");
    }
    out.append(chunk, static_cast<std::size_t>(got));
  }
}

}  // namespace

Result<std::string> read_archive_entry(std::string_view archive_bytes, std::string_view entry_name,
                                       std::size_t max_entry_size) {
  ArchivePtr a(archive_read_new());
  if (!a) return refuse("cannot start the archive reader");
  archive_read_support_filter_gzip(a.get());
  archive_read_support_format_tar(a.get());
  if (archive_read_open_memory(a.get(), archive_bytes.data(), archive_bytes.size()) != ARCHIVE_OK) {
    return archive_failure(a.get());
  }
  // Four times the largest entry: a 10 MiB limit gives a 40 MiB budget for the unpacked stream.
  const auto budget = static_cast<la_int64_t>(max_entry_size * UNPACKED_BUDGET_FACTOR);
  std::optional<std::string> found;
  archive_entry* entry = nullptr;
  for (std::size_t count = 0;; ++count) {
    const int status = archive_read_next_header(a.get(), &entry);
    if (status == ARCHIVE_EOF) break;
    if (status != ARCHIVE_OK) return archive_failure(a.get());
    // Checked after a header is read, when the reader has identified the filter; a plain tar is
    // refused here.
    if (archive_filter_code(a.get(), 0) != ARCHIVE_FILTER_GZIP) {
      return refuse("not a gzip'd tar archive");
    }
    // `count` starts at 0, so 4096 entries are accepted and the 4097th is refused.
    if (count >= MAX_ENTRIES) return refuse("too many entries");
    const char* raw_path = archive_entry_pathname(entry);
    const std::string_view path = raw_path != nullptr ? raw_path : "";
    if (is_unsafe_path(path)) return refuse("unsafe entry path " + std::string(path));
    const auto type = archive_entry_filetype(entry);
    // A tar hard link can carry the regular-file type, so an entry with a hard-link target counts
    // as a link.
    const bool regular = type == AE_IFREG && archive_entry_hardlink(entry) == nullptr;
    if (!regular && type != AE_IFDIR) return refuse("link or special entry " + std::string(path));
    const la_int64_t size = archive_entry_size(entry);
    // The header position is how far the unpacked stream has been read, so each entry's declared
    // size must fit in what remains of the budget. This applies to skipped entries too: at 39 MiB
    // of 40, a 2 MiB entry is refused.
    if (size < 0 || size > budget - archive_read_header_position(a.get())) {
      return refuse("entries too large");
    }
    // Other entries are left unread; the next header call skips past their data.
    if (path != entry_name) continue;
    if (!regular) return refuse("the executable's entry is not a regular file");
    // Reading continues after a match so that a second entry with the same name is caught.
    if (found) return refuse("more than one executable entry");
    if (static_cast<std::uint64_t>(size) > max_entry_size) {
      return refuse("the executable's entry is too large");
    }
    // An empty file in place of the program would leave nothing that runs.
    if (size == 0) return refuse("the executable's entry is empty");
    // `read_data` enforces the limit again because the actual data may run longer than the
    // declared size.
    auto data = read_data(a.get(), max_entry_size);
    if (!data) return data;
    found = std::move(*data);
  }
  if (!found) return refuse("no entry named " + std::string(entry_name));
  return std::move(*found);
}

}  // namespace inkra::update
