#include "config/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace inkra::config {
namespace {

// As many links as the system itself follows before it gives up on a path.
constexpr int MAX_LINK_HOPS = 40;

tl::unexpected<Error> fail_errno(int error_number) {
  return fail(std::generic_category().message(error_number));
}

// Closes the descriptor when it goes out of scope, unless it was closed on purpose.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  int get() const { return fd_; }

  // Closes now and reports the result, since a failed close can mean lost data.
  Status close() {
    const int result = ::close(fd_);
    fd_ = -1;
    if (result != 0) return fail_errno(errno);
    return {};
  }

 private:
  int fd_;
};

Status write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return fail_errno(errno);
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

bool is_folder(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(path, ignored);
}

// Writes, flushes and closes the new file; the caller removes it on failure.
Status fill_file(FileDescriptor& file, std::string_view text) {
  if (Status written = write_all(file.get(), text); !written) return written;
  if (::fsync(file.get()) != 0) return fail_errno(errno);
  return file.close();
}

// The file that `path` names once every symbolic link is followed (`path` itself when it
// is no link; a missing target is no error). Fails when the links loop or cannot be read.
Result<std::filesystem::path> link_target(const std::filesystem::path& path) {
  std::filesystem::path current = path;
  for (int hop = 0; hop <= MAX_LINK_HOPS; ++hop) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0) {
      if (errno == ENOENT) return current;
      return fail_errno(errno);
    }
    if (!S_ISLNK(info.st_mode)) return current;
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(current, error);
    if (error) return fail(error.message());
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return fail_errno(ELOOP);
}

}  // namespace

Result<std::string> read_file(const std::filesystem::path& path, std::size_t max_bytes) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer that may never come.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return fail_errno(errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return fail_errno(errno);
  if (!S_ISREG(info.st_mode)) return fail("Not a regular file");
  std::string content;
  char buffer[8192];
  while (true) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail_errno(errno);
    }
    if (got == 0) return content;
    if (static_cast<std::size_t>(got) > max_bytes - content.size()) {
      return fail("The file is larger than " + std::to_string(max_bytes) + " bytes");
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
}

Status create_private_dirs(const std::filesystem::path& dir) {
  if (is_folder(dir)) return {};
  const std::filesystem::path parent = dir.parent_path();
  if (!parent.empty() && parent != dir) {
    if (Status made = create_private_dirs(parent); !made) return made;
  }
  if (::mkdir(dir.c_str(), 0700) == 0) return {};
  const int error_number = errno;
  // Another process may have made it between the check and the call.
  if (error_number == EEXIST && is_folder(dir)) return {};
  return fail_errno(error_number);
}

Status replace_file(const std::filesystem::path& path, std::string_view text) {
  // A link (a dotfile manager's, say) stays: its target is the file that gets replaced.
  Result<std::filesystem::path> target = link_target(path);
  if (!target) return forward_error(target);
  std::string temporary = target->string() + ".XXXXXX";
  // mkostemp creates the file with mode 0600 and O_EXCL, so nobody else can open it first.
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) return fail_errno(errno);
  Status filled = fill_file(file, text);
  if (filled && ::rename(temporary.c_str(), target->c_str()) != 0) filled = fail_errno(errno);
  if (!filled) ::unlink(temporary.c_str());
  return filled;
}

}  // namespace inkra::config
