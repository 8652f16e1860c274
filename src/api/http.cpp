#include "api/http.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <mutex>

#include "api/redirect_policy.h"
#include "api/url_encoding.h"
#include "base/ascii.h"

namespace inkra::api {

struct HttpClient::Impl {
  struct Cleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
  };
  std::unique_ptr<CURL, Cleanup> handle;
  HttpClientOptions options;
};

namespace {

constexpr long MAX_REDIRECTS = 10;

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;

// One part of a parsed URL, or the empty text when it has none.
std::string url_part(CURLU* url, CURLUPart part, unsigned int flags = 0) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, flags) != CURLUE_OK || text == nullptr) return {};
  std::string copy(text);
  curl_free(text);
  return copy;
}

// Loopback by name or by address: a host name merely starting with "127." is not.
bool is_loopback_host(std::string_view host) {
  if (ascii::equals_ignoring_case(host, "localhost") || host == "[::1]") return true;
  in_addr address{};
  const std::string text(host);
  return inet_pton(AF_INET, text.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

// Checks that a parsed URL is one this client may send to.
Status check_address(CURLU* url, SchemePolicy policy) {
  const std::string scheme = url_part(url, CURLUPART_SCHEME);
  const std::string host = url_part(url, CURLUPART_HOST);
  if (host.empty()) return fail("URL has no host");
  const bool https = scheme == "https";
  const bool http = scheme == "http";
  switch (policy) {
    case SchemePolicy::HttpOrHttps:
      if (https || http) return {};
      break;
    case SchemePolicy::HttpsOnly:
      if (https) return {};
      break;
    case SchemePolicy::HttpsOrLoopbackHttp:
      if (https || (http && is_loopback_host(host))) return {};
      break;
  }
  return fail("URL scheme \"" + scheme + "\" is not allowed");
}

// Parses `text` (relative to `base` when given) as an absolute URL, never guessing a
// scheme, and checks it against the policy. The fragment, never sent, is dropped.
Result<UrlHandle> parse_url(std::string_view text, const std::string* base, SchemePolicy policy) {
  UrlHandle url(curl_url());
  if (!url) return fail("Out of memory parsing URL");
  if (base != nullptr && curl_url_set(url.get(), CURLUPART_URL, base->c_str(), 0) != CURLUE_OK) {
    return fail("Invalid URL");
  }
  const std::string owned(text);
  const CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, owned.c_str(), 0);
  if (code != CURLUE_OK) return fail(std::string("Invalid URL: ") + curl_url_strerror(code));
  if (auto checked = check_address(url.get(), policy); !checked) {
    return tl::unexpected(std::move(checked.error()));
  }
  curl_url_set(url.get(), CURLUPART_FRAGMENT, nullptr, 0);
  return url;
}

Origin origin_of(CURLU* url) {
  Origin origin{.scheme = url_part(url, CURLUPART_SCHEME), .host = url_part(url, CURLUPART_HOST)};
  for (char& c : origin.scheme) c = ascii::lower(c);
  for (char& c : origin.host) c = ascii::lower(c);
  origin.port = std::atol(url_part(url, CURLUPART_PORT, CURLU_DEFAULT_PORT).c_str());
  return origin;
}

std::string form_query(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string query;
  for (const auto& [name, value] : pairs) {
    if (!query.empty()) query += '&';
    query += encode_form_component(name);
    query += '=';
    query += encode_form_component(value);
  }
  return query;
}

// What one transfer has seen so far; filled by libcurl's callbacks.
struct Transfer {
  std::size_t max_body_bytes = 0;
  bool (*wants_body)(long status) = nullptr;
  long status = 0;
  // The final head is in: not an interim one, and its body is being read or left.
  bool head_done = false;
  bool stopped_at_head = false;
  std::optional<std::string> location{};
  std::vector<HttpHeader> headers{};
  std::string body{};
  bool body_too_large = false;
  // Why the body did not arrive whole, once the transfer is over.
  std::optional<Error> body_error{};
};

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  const std::string_view line(data, length);
  // What comes after the final head are trailers, which nothing here reads.
  if (line.empty() || transfer.head_done) return length;
  if (line.starts_with("HTTP/")) {
    const auto blank = line.find(' ');
    transfer.status = blank == std::string_view::npos ? 0 : std::atol(line.data() + blank + 1);
    transfer.headers.clear();
    transfer.location.reset();
    return length;
  }
  if (line == "\r\n" || line == "\n") {
    if (transfer.status < 200) return length;
    transfer.head_done = true;
    // A redirect's own body is never read, nor one the request does not want: ending
    // the transfer here keeps a server that stalls after the head from holding it.
    const bool redirect = is_followed_redirect(transfer.status) && transfer.location;
    const bool wanted = transfer.wants_body == nullptr || transfer.wants_body(transfer.status);
    if (redirect || !wanted) {
      transfer.stopped_at_head = true;
      return 0;
    }
    return length;
  }
  if ((line.front() == ' ' || line.front() == '\t') && !transfer.headers.empty()) {
    transfer.headers.back().value += ' ';
    transfer.headers.back().value += trim_blanks(line);
    return length;
  }
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return length;
  HttpHeader header{std::string(line.substr(0, colon)),
                    std::string(trim_blanks(line.substr(colon + 1)))};
  if (ascii::equals_ignoring_case(header.name, "location") && !header.value.empty() &&
      !transfer.location) {
    transfer.location = header.value;
  }
  transfer.headers.push_back(std::move(header));
  return length;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  if (length > transfer.max_body_bytes - transfer.body.size()) {
    transfer.body_too_large = true;
    return 0;
  }
  transfer.body.append(data, length);
  return length;
}

// Returns true when the text cannot end a header line early or be cut short.
bool is_single_line(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// The request's headers over the client's defaults, in libcurl's "Name: value" form;
// without any `Authorization` header unless `with_authorization`.
Result<HeaderList> header_list(const std::vector<HttpHeader>& defaults, const HttpRequest& request,
                               bool with_authorization) {
  std::vector<HttpHeader> merged = request.headers;
  for (const HttpHeader& fallback : defaults) {
    const bool overridden = std::any_of(merged.begin(), merged.end(), [&](const HttpHeader& h) {
      return ascii::equals_ignoring_case(h.name, fallback.name);
    });
    if (!overridden) merged.push_back(fallback);
  }
  if (!with_authorization) {
    std::erase_if(merged, [](const HttpHeader& h) {
      return ascii::equals_ignoring_case(h.name, "Authorization");
    });
  }
  if (request.body) merged.push_back({"Content-Type", request.body->content_type});
  std::vector<std::string> lines;
  for (const HttpHeader& header : merged) {
    if (header.name.empty() || !is_single_line(header.name) || !is_single_line(header.value)) {
      return fail("Invalid header \"" + header.name + "\"");
    }
    // libcurl drops "Name:" but sends "Name;" as the header with an empty value.
    lines.push_back(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
  }
  // No "Expect: 100-continue" round trip, and no form type on a bodyless POST.
  lines.emplace_back("Expect:");
  if (!request.body) lines.emplace_back("Content-Type:");
  HeaderList list;
  for (const std::string& line : lines) {
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (grown == nullptr) return fail("Out of memory building request headers");
    if (!list) list.reset(grown);
  }
  return list;
}

void set_method(CURL* handle, const HttpRequest& request) {
  const std::string* bytes = request.body ? &request.body->bytes : nullptr;
  switch (request.method) {
    case HttpMethod::Get:
      curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
      return;
    case HttpMethod::Delete:
      curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "DELETE");
      return;
    case HttpMethod::Put:
      curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "PUT");
      break;
    case HttpMethod::Post:
      break;
  }
  curl_easy_setopt(handle, CURLOPT_POST, 1L);
  curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                   static_cast<curl_off_t>(bytes != nullptr ? bytes->size() : 0));
  curl_easy_setopt(handle, CURLOPT_POSTFIELDS, bytes != nullptr ? bytes->data() : "");
}

std::string curl_message(CURLcode code, const char* detail) {
  std::string message = curl_easy_strerror(code);
  if (detail[0] != '\0') {
    message += ": ";
    message += trim_blanks(detail);
  }
  return message;
}

// Resolves a redirect's Location against the URL it answered and checks the target
// against the client's scheme policy and redirect scope.
Result<UrlHandle> check_redirect(const std::string& location, const std::string& from_url,
                                 const Origin& from, const HttpClientOptions& options) {
  auto target = parse_url(location, &from_url, options.schemes);
  if (!target) return tl::unexpected(std::move(target.error()));
  if (auto in_scope = check_redirect_scope(options.redirects, from, origin_of(target->get()));
      !in_scope) {
    return tl::unexpected(std::move(in_scope.error()));
  }
  return target;
}

// Sends one request of a redirect chain and returns what came back, or the failure that
// kept its head from arriving.
Result<Transfer> perform(CURL* handle, const HttpClientOptions& options, const HttpRequest& hop,
                         bool with_authorization) {
  curl_easy_reset(handle);
  Transfer transfer{.max_body_bytes = options.max_body_bytes, .wants_body = hop.wants_body};
  const Result<HeaderList> headers = header_list(options.default_headers, hop, with_authorization);
  if (!headers) return tl::unexpected(headers.error());
  char detail[CURL_ERROR_SIZE] = {};
  const char* protocols = options.schemes == SchemePolicy::HttpsOnly ? "https" : "http,https";

  curl_easy_setopt(handle, CURLOPT_URL, hop.url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers->get());
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  set_method(handle, hop);
  if (options.limits) {
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options.limits->connect.count()));
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, options.limits->min_bytes_per_second);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME,
                     static_cast<long>(options.limits->stall.count()));
  }

  const CURLcode code = curl_easy_perform(handle);
  // The handle keeps no pointer into this call's buffers once it returns.
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, nullptr);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, nullptr);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, nullptr);

  if (code != CURLE_OK && !transfer.head_done) return fail(curl_message(code, detail));
  if (transfer.body_too_large) {
    transfer.body_error =
        Error("Response body is larger than " + std::to_string(options.max_body_bytes) + " bytes");
  } else if (transfer.stopped_at_head) {
    transfer.body_error = Error("Response body not read");
  } else if (code != CURLE_OK) {
    transfer.body_error = Error(curl_message(code, detail));
  }
  return transfer;
}

HttpResponse final_response(Transfer transfer) {
  HttpResponse response{.status = transfer.status,
                        .headers = std::move(transfer.headers),
                        .body = std::move(transfer.body)};
  if (transfer.body_error) response.body = tl::unexpected(std::move(*transfer.body_error));
  return response;
}

}  // namespace

void init_http() {
  static std::once_flag once;
  std::call_once(once, [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    std::signal(SIGPIPE, SIG_IGN);
  });
}

std::optional<std::string_view> HttpResponse::header(std::string_view name) const {
  for (const HttpHeader& h : headers) {
    if (ascii::equals_ignoring_case(h.name, name)) return std::string_view(h.value);
  }
  return std::nullopt;
}

Result<HttpClient> HttpClient::create(HttpClientOptions options) {
  init_http();
  auto impl = std::make_shared<Impl>();
  impl->handle.reset(curl_easy_init());
  if (!impl->handle) return fail("libcurl could not create a transfer handle");
  impl->options = std::move(options);
  return HttpClient(std::move(impl));
}

Result<HttpResponse> HttpClient::send(const HttpRequest& request) {
  const HttpClientOptions& options = impl_->options;
  auto url = parse_url(request.url, nullptr, options.schemes);
  if (!url) return tl::unexpected(std::move(url.error()));
  HttpRequest hop = request;
  hop.url = url_part(url->get(), CURLUPART_URL);
  if (!request.query.empty()) {
    // Appended as text: libcurl's own query appending rewrites the escapes in lower case.
    hop.url += url_part(url->get(), CURLUPART_QUERY).empty() ? '?' : '&';
    hop.url += form_query(request.query);
    hop.query.clear();
  }
  const Origin first = origin_of(url->get());
  Origin hop_origin = first;
  for (long redirects = 0;; ++redirects) {
    Result<Transfer> transfer = perform(impl_->handle.get(), options, hop, hop_origin == first);
    if (!transfer) return tl::unexpected(std::move(transfer.error()));
    if (!is_followed_redirect(transfer->status) || !transfer->location) {
      return final_response(std::move(*transfer));
    }
    if (redirects == MAX_REDIRECTS) {
      return fail("Too many redirects (more than " + std::to_string(MAX_REDIRECTS) + ")");
    }
    auto target = check_redirect(*transfer->location, hop.url, hop_origin, options);
    if (!target) return fail("Redirect refused", std::move(target.error()));
    hop_origin = origin_of(target->get());
    hop = redirected_request(hop, transfer->status, url_part(target->get(), CURLUPART_URL));
  }
}

}  // namespace inkra::api
