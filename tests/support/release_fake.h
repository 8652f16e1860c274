#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

// A loopback stand-in for the release source, and builders for what it serves.
namespace inkra::test_support {

// One answer the fake gives for a path.
struct FakeAnswer {
  int status = 200;
  std::string body{};
  std::string content_type = "application/json";
  std::vector<std::pair<std::string, std::string>> headers{};  // such as a redirect's Location
};

// One request as the fake received it.
struct RecordedRequest {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;

  // The value of the first header named `name` (any case), or none.
  std::optional<std::string> header(std::string_view name) const;
};

// An HTTP server on 127.0.0.1 with a free port, answering each scripted path with its
// answer and anything else with 404. Started by the constructor, stopped by the destructor.
class ReleaseFake {
 public:
  ReleaseFake();
  ~ReleaseFake();
  ReleaseFake(const ReleaseFake&) = delete;
  ReleaseFake& operator=(const ReleaseFake&) = delete;

  // "http://127.0.0.1:<port>", the address to give the facility.
  std::string url() const;

  // Answers GET `path` with `answer` from now on.
  void answer(std::string path, FakeAnswer answer);

  // Every request received so far, in order.
  std::vector<RecordedRequest> requests() const;

 private:
  struct Server;
  std::unique_ptr<Server> server_;
};

// A port on 127.0.0.1 that was free a moment ago and has nothing listening on it.
int closed_loopback_port();

// A port on 127.0.0.1 whose server never answers. `Stalls`: connections are set up and
// requests taken in, but no byte comes back. `NeverConnects`: the queue of connections
// waiting to be accepted is full, so a new connection is never set up. Closed by the
// destructor.
class SilentListener {
 public:
  enum class Mode { Stalls, NeverConnects };
  explicit SilentListener(Mode mode);
  ~SilentListener();
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  // "http://127.0.0.1:<port>".
  std::string url() const;

 private:
  int listener_ = -1;
  int port_ = 0;
  std::vector<int> fillers_;  // connections that fill the queue
};

// A port on 127.0.0.1 whose server answers every connection with a well-formed answer:
// its head at once, then its body (an empty release list, 60 bytes) one byte at a time
// with `pause` before each. Closed by the destructor.
class DripSource {
 public:
  explicit DripSource(std::chrono::milliseconds pause);
  ~DripSource();
  DripSource(const DripSource&) = delete;
  DripSource& operator=(const DripSource&) = delete;

  // "http://127.0.0.1:<port>".
  std::string url() const;

 private:
  void serve(std::stop_token stop);

  std::chrono::milliseconds pause_;
  int port_ = 0;
  int listener_ = -1;
  std::jthread thread_;
};

// The first 64 bytes of the running program's own file: an ELF header that this machine
// runs (with room to spare for a 32-bit one), for a test to alter.
std::string own_elf_header();

// The ELF machine number of own_elf_header(), and that of another machine.
std::uint16_t own_elf_machine();
std::uint16_t foreign_elf_machine();

// Where an ELF header keeps its type and its machine, each 16 bits wide.
inline constexpr std::size_t ELF_TYPE_OFFSET = 16;
inline constexpr std::size_t ELF_MACHINE_OFFSET = 18;

// `header` with the byte at `offset` set to `value`.
std::string with_byte(std::string header, std::size_t offset, unsigned char value);

// `header` with the 16-bit field at `offset` set to `value` in this machine's byte order.
std::string with_half_word(std::string header, std::size_t offset, std::uint16_t value);

// One asset of a release answer; no digest key when `digest` is none.
struct FakeAsset {
  std::string name;
  std::string url;
  std::optional<std::string> digest;
};

// One release of a release answer.
struct FakeRelease {
  std::string tag;
  std::vector<FakeAsset> assets;
};

// A release object as the release source writes it, with keys the facility does not read.
std::string release_json(const FakeRelease& release);

// A JSON array of release objects.
std::string release_list_json(const std::vector<FakeRelease>& releases);

// One entry of a test archive.
struct TarEntry {
  enum class Type { File, Directory, Symlink, Hardlink, CharDevice };
  std::string path{};
  std::string contents{};  // files only
  Type type = Type::File;
  std::string link_target{};  // links only
  unsigned mode = 0755;
};

// A gzip'd tar archive holding the entries in order.
std::string make_tar_gz(const std::vector<TarEntry>& entries);

}  // namespace inkra::test_support
