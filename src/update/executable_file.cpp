/*
 * Writes a new program image over an existing file and finds the running program's path.
 * replace_executable resolves the target, creates a uniquely named hidden file in the same
 * directory, writes the bytes, copies the old mode bits, flushes and closes it, then renames it
 * over the target. TemporaryFile owns the descriptor and the temporary name for that whole
 * sequence, so every early return closes and unlinks it. Only after the rename succeeds does
 * commit() stop the destructor from unlinking a name that no longer holds the written file.
 */
#include "update/executable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "update/update_error.h"

namespace inkra::update {
namespace {

// Builds an Io error reading "<what> <path>: <system message>" from the errno value passed in.
tl::unexpected<Error> io_failure(std::string_view what, const std::filesystem::path& path,
                                 int error_number) {
  return fail_with(ErrorKind::Io,
                   std::string(what) + " " + path.string() + ": " + std::strerror(error_number));
}

// Closes the descriptor and removes the temporary file unless the rename has taken it.
class TemporaryFile {
 public:
  TemporaryFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  // Runs on every return of replace_executable; fd_ is -1 once close() has run, so the descriptor
  // is never closed twice.
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(path_.c_str());
  }

  int fd() const { return fd_; }
  const std::filesystem::path& path() const { return path_; }

  // Closes the descriptor; the result of close() matters for written data.
  bool close() {
    // fd_ is cleared before ::close so the destructor does not close the number again, even when
    // close fails.
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void commit() { committed_ = true; }

 private:
  int fd_;
  std::filesystem::path path_;
  bool committed_ = false;
};

// write() may accept only part of the bytes, so the loop advances past what was written until
// nothing remains. It retries on EINTR, and on any other error returns false with errno left for
// the caller's message.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

Result<std::filesystem::path> running_executable() {
  std::error_code ec;
  // /proc/self/exe is the kernel's link to the running program image; canonical follows it and any
  // further links.
  auto path = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) return io_failure("Could not find the running executable", "/proc/self/exe", ec.value());
  return path;
}

Status replace_executable(const std::filesystem::path& target, std::string_view contents) {
  std::error_code ec;
  // Resolving links first makes the rename replace the real file rather than a symlink pointing at
  // it.
  const auto resolved = std::filesystem::canonical(target, ec);
  if (ec) return io_failure("Could not find", target, ec.value());
  struct stat old_file {};
  if (::stat(resolved.c_str(), &old_file) != 0)
    return io_failure("Could not read", resolved, errno);
  // EINVAL only supplies the message text for a directory, device or other non-regular file.
  if (!S_ISREG(old_file.st_mode)) return io_failure("Not a regular file:", resolved, EINVAL);

  // The same directory keeps the temporary on the same file system, which rename needs to swap the
  // file in one step; /usr/bin/inkra gives /usr/bin/.inkra.update-XXXXXX, whose six X's mkstemp
  // fills in place.
  std::string pattern =
      (resolved.parent_path() / ("." + resolved.filename().string() + ".update-XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return io_failure("Could not create a file beside", resolved, errno);
  // From here on, each failing return unlinks the partial file through the TemporaryFile
  // destructor.
  TemporaryFile temporary(fd, pattern);
  if (!write_all(temporary.fd(), contents)) {
    return io_failure("Could not write", temporary.path(), errno);
  }
  // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops st_mode's
  // file-type bits.
  if (::fchmod(temporary.fd(), old_file.st_mode & 07777) != 0) {
    return io_failure("Could not set the mode of", temporary.path(), errno);
  }
  // Flushing before the rename puts the contents on disk before the new name can point at them.
  if (::fsync(temporary.fd()) != 0) return io_failure("Could not flush", temporary.path(), errno);
  if (!temporary.close()) return io_failure("Could not close", temporary.path(), errno);
  if (::rename(temporary.path().c_str(), resolved.c_str()) != 0) {
    return io_failure("Could not replace", resolved, errno);
  }
  // Without commit the destructor would unlink the temporary name after the rename had already
  // moved the file.
  temporary.commit();
  return {};
}

}  // namespace inkra::update
