#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.h"

// A small blocking HTTP client over libcurl. One client keeps one connection handle,
// so requests to the same server reuse their connection. No time-outs are set unless
// the client's options give transfer limits; proxies come from the usual environment
// variables; TLS verifies servers against the system's root certificates. The client
// follows redirects itself (at most 10) as HTTP's semantics say and returns the final
// response: 301, 302 and 303 go on as a GET without body, 307 and 308 repeat the method
// and body. Every address it goes to passes the client's scheme policy and redirect
// scope, and an `Authorization` header is sent only to the scheme, host and port of the
// request's own URL.
namespace inkra::api {

// Prepares the HTTP layer for the whole process and ignores SIGPIPE. Call it once from
// `main` before any thread starts; clients call it themselves when it was not.
void init_http();

// One header line; names compare case-insensitively.
struct HttpHeader {
  std::string name;
  std::string value;
  bool operator==(const HttpHeader&) const = default;
};

enum class HttpMethod { Get, Post, Put, Delete };

// Which addresses a client may send to, first request and redirects alike.
enum class SchemePolicy {
  HttpOrHttps,         // http and https
  HttpsOnly,           // https only
  HttpsOrLoopbackHttp  // https, and plain http to 127.0.0.0/8, ::1 or localhost (tests)
};

// Where a client follows redirects to.
enum class RedirectScope {
  AnyHost,  // wherever the scheme policy allows
  SameHost  // the same host and port, or from http to https on the same host
};

// Bounds for a client that must give up on a server that stops answering.
struct TransferLimits {
  // To set up the connection, TLS included.
  std::chrono::milliseconds connect;
  // The speed floor: a transfer moving fewer bytes a second than this, either way and
  // waiting for the head included, for all of `stall` is given up.
  long min_bytes_per_second;
  std::chrono::seconds stall;
};

struct HttpClientOptions {
  // Sent with every request unless the request carries a header of the same name.
  std::vector<HttpHeader> default_headers{};
  SchemePolicy schemes = SchemePolicy::HttpOrHttps;
  RedirectScope redirects = RedirectScope::AnyHost;
  // A longer response body fails its transfer (`HttpResponse::body` holds the error).
  std::size_t max_body_bytes = std::size_t{64} << 20;
  // None: a request waits as long as the server takes.
  std::optional<TransferLimits> limits{};
};

// A body to send: its bytes and the `Content-Type` they go with.
struct HttpBody {
  std::string content_type;
  std::string bytes;
};

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  // An absolute http or https URL; no scheme is ever guessed.
  std::string url;
  // Appended to the URL's query, form-encoded ('=' within, '&' between, blank as '+').
  std::vector<std::pair<std::string, std::string>> query{};
  // This request's own headers; they replace default headers of the same name.
  std::vector<HttpHeader> headers{};
  // None: no body at all (a POST without a body sends `Content-Length: 0` only).
  std::optional<HttpBody> body{};
  // Says from the final status whether its body is wanted; the transfer of an unwanted
  // body ends when the head is in. None: every body is read.
  bool (*wants_body)(long status) = nullptr;
};

// The final response of a request whose head arrived.
struct HttpResponse {
  long status = 0;
  // The final response's headers in the order received.
  std::vector<HttpHeader> headers{};
  // The whole body, or the error that cut its transfer short (lost connection,
  // over the size cap, bad encoding), or that it was not wanted and so not read.
  Result<std::string> body;

  // The value of the first header named `name` (any case), or none.
  std::optional<std::string_view> header(std::string_view name) const;
};

class HttpClient {
 public:
  // Returns a client with these options, or an error when libcurl gives no handle.
  // Copies share one connection handle and must not be used from two threads at once.
  static Result<HttpClient> create(HttpClientOptions options = {});

  // Sends the request and waits for its response, however long it takes unless the
  // options give limits. Fails when the URL is unusable or refused by the policy, when
  // the connection, TLS or sending fails, when a limit is passed before the head, or when
  // a redirect is refused ("Redirect refused" over the reason) or one too many; a head
  // that arrived gives a response even when its body transfer failed afterwards. Not
  // const: every request resets and reuses the transfer handle that copies share.
  Result<HttpResponse> send(const HttpRequest& request);

 private:
  struct Impl;
  explicit HttpClient(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
  std::shared_ptr<Impl> impl_;
};

}  // namespace inkra::api
