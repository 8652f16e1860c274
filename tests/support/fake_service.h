#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "api/records.h"

// A loopback fake of the blogging service for tests: an HTTP server on 127.0.0.1 on a
// free port, serving every endpoint below "/api/v1" from in-memory data, recording each
// request, and answering scripted requests as told. Safe to use from the test thread
// while its server thread answers.
namespace inkra::fake {

namespace detail {
struct FakeServiceState;
}

// One request as the server received it.
struct RecordedRequest {
  std::string method;
  std::string path;   // as sent, percent-encoding kept
  std::string query;  // the raw text after '?', empty when none
  std::vector<std::pair<std::string, std::string>> query_pairs;  // form-decoded, in order
  std::vector<std::pair<std::string, std::string>> headers;      // in order received
  std::string body;

  // The value of the first header named `name` (any case), or none.
  std::optional<std::string> header(std::string_view name) const;
};

// A canned answer. `cut_body_after` sends only that many bytes of the body and then
// drops the connection, announcing the full length.
struct ScriptedResponse {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
  std::vector<std::pair<std::string, std::string>> headers{};
  std::optional<std::size_t> cut_body_after{};

  // Returns a redirect to `location` with that status.
  static ScriptedResponse redirect(std::string location, int status = 302);
};

// An account that can sign in. `token` is its API key; an empty one is made up.
struct FakeAccount {
  std::string name;
  std::string email;
  std::string password;
  std::optional<std::string> totp_code{};
  std::string token{};
};

class FakeService {
 public:
  // Starts the server; it stops when the object goes away.
  FakeService();
  ~FakeService();
  FakeService(const FakeService&) = delete;
  FakeService& operator=(const FakeService&) = delete;

  // Returns "http://127.0.0.1:<port>", the address a client's base URL names.
  std::string base_url() const;
  // Returns the same server under the host name "localhost".
  std::string localhost_url() const;
  int port() const;

  // Adds an account and returns its API key.
  std::string add_account(FakeAccount account);
  // Makes `key` a valid API key of no account.
  void add_api_key(std::string key);
  // Adds a blog; an id of 0 gets the next free one. Returns the blog as stored.
  api::Blog add_blog(api::Blog blog);
  // Adds a post to the blog with that slug (which must exist); an id of 0 gets the next
  // free one. Returns the post as stored.
  api::Post add_post(std::string_view blog_slug, api::Post post);
  // Sets the statistics the blog answers for a period.
  void set_statistics(std::string_view blog_slug, std::uint32_t period_days,
                      api::BlogStatistics statistics);
  // Sets how many entries a page of blogs or posts holds (10 unless set).
  void set_page_size(std::uint32_t size);
  // Sets the time that new, updated and published posts are stamped with.
  void set_now(api::Timestamp now);

  // Returns the blog's posts as stored now, in order.
  std::vector<api::Post> posts(std::string_view blog_slug) const;
  std::vector<api::Blog> blogs() const;

  // Answers the next request, whatever it is, with `response`.
  void script_next(ScriptedResponse response);
  // Answers the next request with this method and raw path with `response`; such a
  // script goes before one of `script_next`.
  void script(std::string method, std::string path, ScriptedResponse response);

  // Returns every request received so far, oldest first.
  std::vector<RecordedRequest> requests() const;
  // Returns the newest request, or an empty record (no method) when none came.
  RecordedRequest last_request() const;
  void clear_requests();

 private:
  std::unique_ptr<detail::FakeServiceState> state_;
};

}  // namespace inkra::fake
