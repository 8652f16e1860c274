/*
 * Builds the network and file fixtures that release tests run against. ReleaseFake is an httplib
 * server on a loopback port that records each GET and answers it from a table of scripted answers.
 * Raw sockets give a port that never answers and one that sends its body a byte at a time, and
 * closed_loopback_port gives a port with nothing behind it. Other helpers read ELF header bytes
 * from the running program and build JSON and gzip'd tar bodies for the fake to serve. ReleaseFake
 * keeps its answers and requests in one Server behind a mutex, because the handler runs on the
 * server's thread while the test calls answer() and requests() from its own.
 */
#include "support/release_fake.h"

#include <archive.h>
#include <archive_entry.h>
#include <elf.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace inkra::test_support {
namespace {

// 127.0.0.1 at `port` (0: any free port).
sockaddr_in loopback(int port) {
  // Zeroed first so unused fields are 0; htonl and htons put the address and port in network byte
  // order, and port 0 lets bind choose a free port.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return address;
}

std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out + '"';
}

// Keys other than name, digest and browser_download_url are fixed; the digest key is left out when
// there is none, so a test can tell a missing digest from a present one.
std::string asset_json(const FakeAsset& asset) {
  std::string out =
      "{\"url\":\"https://api.invalid/asset\",\"id\":7,\"name\":" + json_string(asset.name) +
      ",\"label\":null,\"size\":1024";
  if (asset.digest) out += ",\"digest\":" + json_string(*asset.digest);
  return out + ",\"browser_download_url\":" + json_string(asset.url) + "}";
}

}  // namespace

// The size check comes first, so strncasecmp compares whole keys: "content-type" matches
// "Content-Type", but "Content" does not. The first match in received order wins.
std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), name.size()) == 0) {
      return value;
    }
  }
  return std::nullopt;
}

// Held through a unique_ptr, so its address stays fixed for the handler and the thread, which both
// capture a reference to it.
struct ReleaseFake::Server {
  httplib::Server http;
  int port = 0;
  std::thread thread;
  mutable std::mutex mutex;
  std::map<std::string, FakeAnswer> answers;
  std::vector<RecordedRequest> requests;
};

ReleaseFake::ReleaseFake() : server_(std::make_unique<Server>()) {
  Server& server = *server_;
  // Every GET is recorded before it is answered, so a request that got 404 still shows in
  // requests(); the answer is looked up by the exact path string.
  server.http.Get(".*", [&server](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(server.mutex);
    RecordedRequest recorded{request.method, request.path, {}};
    for (const auto& [name, value] : request.headers) recorded.headers.emplace_back(name, value);
    server.requests.push_back(std::move(recorded));
    const auto found = server.answers.find(request.path);
    if (found == server.answers.end()) {
      response.status = 404;
      response.set_content("{\"message\":\"Not Found\"}", "application/json");
      return;
    }
    response.status = found->second.status;
    for (const auto& [name, value] : found->second.headers) response.set_header(name, value);
    response.set_content(found->second.body, found->second.content_type);
  });
  // Bound here, before the thread starts, so url() gives a usable port as soon as the constructor
  // returns.
  server.port = server.http.bind_to_any_port("127.0.0.1");
  if (server.port <= 0) throw std::runtime_error("release fake: cannot bind 127.0.0.1");
  server.thread = std::thread([&server] { server.http.listen_after_bind(); });
  // stop() is a no-op until the accept loop runs, so the destructor needs it running.
  while (!server.http.is_running()) std::this_thread::yield();
}

// Stops the accept loop, then joins its thread before server_ is destroyed, since the thread uses
// the Server.
ReleaseFake::~ReleaseFake() {
  server_->http.stop();
  server_->thread.join();
}

std::string ReleaseFake::url() const {
  return "http://127.0.0.1:" + std::to_string(server_->port);
}

// A later call for the same path replaces the earlier answer; the lock is taken because the
// handler reads answers on the server thread.
void ReleaseFake::answer(std::string path, FakeAnswer answer) {
  std::lock_guard lock(server_->mutex);
  server_->answers[std::move(path)] = std::move(answer);
}

// Returns a copy made under the lock, so the test can read it while the server keeps recording.
std::vector<RecordedRequest> ReleaseFake::requests() const {
  std::lock_guard lock(server_->mutex);
  return server_->requests;
}

// Binds to port 0, reads back the port the system chose, then closes the socket without ever
// listening, so a connection there is refused.
int closed_loopback_port() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("closed_loopback_port: no socket");
  sockaddr_in address = loopback(0);
  socklen_t size = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ::close(fd);
    throw std::runtime_error("closed_loopback_port: cannot bind");
  }
  ::close(fd);
  return ntohs(address.sin_port);
}

namespace {

// Starts a connection to `port` and tells whether it was set up within a moment; the
// socket stays open either way, so a connection still being set up keeps trying.
bool connects_at_once(int port, std::vector<int>& sockets) {
  // Non-blocking, so connect returns at once with EINPROGRESS instead of blocking when the queue
  // is full.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  if (fd < 0) throw std::runtime_error("silent listener: no socket");
  // Kept before connecting, so the socket stays open whatever connect gives.
  sockets.push_back(fd);
  const sockaddr_in address = loopback(port);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    return true;
  }
  if (errno != EINPROGRESS) throw std::runtime_error("silent listener: connect failed");
  pollfd waiting{.fd = fd, .events = POLLOUT, .revents = 0};
  // A socket counts as set up when poll reports it within 200 ms; 0 means it is still pending,
  // which the caller takes as a full queue.
  return ::poll(&waiting, 1, 200) == 1;
}

// A socket listening on 127.0.0.1 at a free port, which goes to `port`.
int listen_on_loopback(int backlog, int& port) {
  // SOCK_CLOEXEC keeps the listener out of any program the test starts.
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) throw std::runtime_error("loopback listener: no socket");
  sockaddr_in address = loopback(0);
  socklen_t size = sizeof address;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
      ::listen(listener, backlog) != 0) {
    ::close(listener);
    throw std::runtime_error("loopback listener: cannot listen on 127.0.0.1");
  }
  port = ntohs(address.sin_port);
  return listener;
}

}  // namespace

SilentListener::SilentListener(Mode mode) {
  // NeverConnects uses the smallest backlog so the queue fills after few connections; Stalls
  // leaves room, so the kernel sets up connections and takes in their requests while nothing ever
  // accepts them.
  listener_ = listen_on_loopback(mode == Mode::NeverConnects ? 0 : 16, port_);
  if (mode == Mode::NeverConnects) {
    // Nothing is ever accepted, so each connection set up stays in the queue until it is full.
    constexpr int MAX_FILLERS = 64;
    while (connects_at_once(port_, fillers_)) {
      // Gives up after 64 connections rather than looping forever.
      if (static_cast<int>(fillers_.size()) == MAX_FILLERS) {
        throw std::runtime_error("silent listener: the queue never fills");
      }
    }
  }
}

SilentListener::~SilentListener() {
  for (const int fd : fillers_) ::close(fd);
  ::close(listener_);
}

std::string SilentListener::url() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

// Members are set up in declaration order: port_ comes before listener_, so listen_on_loopback's
// write to port_ is not overwritten by its default, and thread_ comes last, so serve sees
// listener_ and pause_ already set.
DripSource::DripSource(std::chrono::milliseconds pause)
    : pause_(pause),
      listener_(listen_on_loopback(16, port_)),
      thread_([this](std::stop_token stop) { serve(stop); }) {}

// The thread is stopped and joined before the listener is closed, so serve never polls a closed
// descriptor.
DripSource::~DripSource() {
  thread_.request_stop();
  thread_.join();
  ::close(listener_);
}

std::string DripSource::url() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

// Serves one connection at a time; each poll waits at most 50 ms, so a stop request is seen soon
// even with no client.
void DripSource::serve(std::stop_token stop) {
  // An empty release list padded with blanks: 30 s of body at two bytes a second.
  const std::string body = "[" + std::string(58, ' ') + "]";
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\n\r\n";
  // Nothing ever notifies wake; it exists for wait_for with the stop token, whose stop request
  // wakes the wait.
  std::mutex mutex;
  std::condition_variable_any wake;
  while (!stop.stop_requested()) {
    pollfd waiting{.fd = listener_, .events = POLLIN, .revents = 0};
    if (::poll(&waiting, 1, 50) != 1) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    // MSG_NOSIGNAL makes a send to a client that has gone fail instead of raising SIGPIPE, and the
    // loop then ends the connection.
    if (::send(connection, head.data(), head.size(), MSG_NOSIGNAL) ==
        static_cast<ssize_t>(head.size())) {
      // A pause comes before each byte, so with a 100 ms pause the 60-byte body takes 6 s.
      for (const char byte : body) {
        std::unique_lock lock(mutex);
        // Only a stop ends the wait early.
        wake.wait_for(lock, stop, pause_, [] { return false; });
        if (stop.stop_requested() || ::send(connection, &byte, 1, MSG_NOSIGNAL) != 1) break;
      }
    }
    ::close(connection);
  }
}

// Reads the first 64 bytes, the size of a 64-bit ELF header, and throws when fewer come back.
std::string own_elf_header() {
  std::ifstream program("/proc/self/exe", std::ios::binary);
  std::string header(64, '\0');
  program.read(header.data(), static_cast<std::streamsize>(header.size()));
  if (program.gcount() != static_cast<std::streamsize>(header.size())) {
    throw std::runtime_error("own_elf_header: cannot read /proc/self/exe");
  }
  return header;
}

// memcpy reads the 16-bit machine field at any alignment; it is read in this machine's byte order,
// which is the byte order of the running program's own header.
std::uint16_t own_elf_machine() {
  std::uint16_t machine = 0;
  std::memcpy(&machine, own_elf_header().data() + ELF_MACHINE_OFFSET, sizeof machine);
  return machine;
}

std::uint16_t foreign_elf_machine() {
  // Always differs from own_elf_machine(): ARM on any machine but ARM, and x86-64 on ARM.
  return own_elf_machine() == EM_ARM ? EM_X86_64 : EM_ARM;
}

std::string with_byte(std::string header, std::size_t offset, unsigned char value) {
  // at() throws std::out_of_range for an offset past the end; header is a copy, so the caller's
  // string is unchanged.
  header.at(offset) = static_cast<char>(value);
  return header;
}

std::string with_half_word(std::string header, std::size_t offset, std::uint16_t value) {
  // There is no bounds check here: offset + 2 must not exceed header.size().
  std::memcpy(header.data() + offset, &value, sizeof value);
  return header;
}

// Only the tag and assets vary: tag "v1.2" gives tag_name "v1.2" and name "Release v1.2".
std::string release_json(const FakeRelease& release) {
  std::string out = "{\"url\":\"https://api.invalid/release\",\"id\":42,\"tag_name\":" +
                    json_string(release.tag) +
                    ",\"name\":" + json_string("Release " + release.tag) +
                    ",\"draft\":false,\"prerelease\":false,\"author\":{\"login\":\"maker\","
                    "\"id\":1},\"assets\":[";
  for (std::size_t i = 0; i < release.assets.size(); ++i) {
    if (i > 0) out += ',';
    out += asset_json(release.assets[i]);
  }
  return out + "],\"body\":\"Notes\\nwith lines\"}";
}

// Items are joined by commas; an empty vector gives "[]".
std::string release_list_json(const std::vector<FakeRelease>& releases) {
  std::string out = "[";
  for (std::size_t i = 0; i < releases.size(); ++i) {
    if (i > 0) out += ',';
    out += release_json(releases[i]);
  }
  return out + "]";
}

std::string make_tar_gz(const std::vector<TarEntry>& entries) {
  std::string out;
  archive* writer = archive_write_new();
  archive_write_add_filter_gzip(writer);
  archive_write_set_format_pax_restricted(writer);
  // One byte per last block means the output is not padded to a full tar block and ends right
  // after the last written byte.
  archive_write_set_bytes_in_last_block(writer, 1);
  // Appends each chunk libarchive hands over to the string and reports it all as written; having
  // no captures, the lambda converts to the function pointer archive_write_open takes.
  const auto append = [](archive*, void* target, const void* buffer, size_t size) {
    static_cast<std::string*>(target)->append(static_cast<const char*>(buffer), size);
    return static_cast<la_ssize_t>(size);
  };
  if (archive_write_open(writer, &out, nullptr, append, nullptr) != ARCHIVE_OK) {
    throw std::runtime_error(archive_error_string(writer));
  }
  for (const TarEntry& item : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, item.path.c_str());
    archive_entry_set_perm(entry, item.mode);
    switch (item.type) {
      case TarEntry::Type::File:
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_size(entry, static_cast<la_int64_t>(item.contents.size()));
        break;
      case TarEntry::Type::Directory:
        archive_entry_set_filetype(entry, AE_IFDIR);
        break;
      case TarEntry::Type::Symlink:
        archive_entry_set_filetype(entry, AE_IFLNK);
        archive_entry_set_symlink(entry, item.link_target.c_str());
        break;
      // A hard link is a regular-file entry that names its target.
      case TarEntry::Type::Hardlink:
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_hardlink(entry, item.link_target.c_str());
        break;
      case TarEntry::Type::CharDevice:
        archive_entry_set_filetype(entry, AE_IFCHR);
        archive_entry_set_rdev(entry, makedev(1, 3));
        break;
    }
    if (archive_write_header(writer, entry) != ARCHIVE_OK) {
      throw std::runtime_error(archive_error_string(writer));
    }
    // Data is written only when there are contents.
    if (!item.contents.empty()) {
      archive_write_data(writer, item.contents.data(), item.contents.size());
    }
    archive_entry_free(entry);
  }
  // Closing flushes the gzip stream and the archive trailer into out, so out is complete only
  // after this call.
  archive_write_close(writer);
  archive_write_free(writer);
  return out;
}

}  // namespace inkra::test_support
