#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
