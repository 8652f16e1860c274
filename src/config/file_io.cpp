#include "config/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace inkra::config {
namespace {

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

}  // namespace

Result<std::string> read_file(const std::filesystem::path& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return fail_errno(errno);
  std::string content;
  char buffer[8192];
  while (true) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail_errno(errno);
    }
    if (got == 0) return content;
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
  std::string temporary = path.string() + ".XXXXXX";
  // mkostemp creates the file with mode 0600 and O_EXCL, so nobody else can open it first.
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) return fail_errno(errno);
  Status filled = fill_file(file, text);
  if (filled && ::rename(temporary.c_str(), path.c_str()) != 0) filled = fail_errno(errno);
  if (!filled) ::unlink(temporary.c_str());
  return filled;
}

}  // namespace inkra::config
