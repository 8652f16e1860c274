#include "api/http.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <mutex>

#include "api/url_encoding.h"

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

bool iequals(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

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
std::string url_part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
  std::string copy(text);
  curl_free(text);
  return copy;
}

// Loopback by name or by address: a host name merely starting with "127." is not.
bool is_loopback_host(std::string_view host) {
  if (iequals(host, "localhost") || host == "[::1]") return true;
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
// scheme, and checks it against the policy.
Result<UrlHandle> parse_url(std::string_view text, const std::string* base, SchemePolicy policy) {
  UrlHandle url(curl_url());
  if (!url) return fail("Out of memory parsing URL");
  if (base != nullptr && curl_url_set(url.get(), CURLUPART_URL, base->c_str(), 0) != CURLUE_OK) {
    return fail("Invalid URL");
  }
  const std::string owned(text);
  const CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, owned.c_str(), CURLU_PATH_AS_IS);
  if (code != CURLUE_OK) return fail(std::string("Invalid URL: ") + curl_url_strerror(code));
  if (auto checked = check_address(url.get(), policy); !checked) {
    return tl::unexpected(std::move(checked.error()));
  }
  return url;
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
  CURL* handle = nullptr;
  SchemePolicy policy = SchemePolicy::HttpOrHttps;
  std::size_t max_body_bytes = 0;
  long status = 0;
  bool has_location = false;
  bool final_head_done = false;
  std::vector<HttpHeader> headers{};
  std::string body{};
  bool body_too_large = false;
  std::optional<Error> refused_redirect{};
};

// Checks where a redirect head sends the transfer before libcurl follows it.
bool redirect_allowed(Transfer& transfer) {
  char* current = nullptr;
  curl_easy_getinfo(transfer.handle, CURLINFO_EFFECTIVE_URL, &current);
  const auto location =
      std::find_if(transfer.headers.begin(), transfer.headers.end(),
                   [](const HttpHeader& h) { return iequals(h.name, "location"); });
  if (current == nullptr || location == transfer.headers.end()) return true;
  const std::string base(current);
  auto target = parse_url(location->value, &base, transfer.policy);
  if (target) return true;
  transfer.refused_redirect = std::move(target.error()).context("Redirect refused");
  return false;
}

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  const std::string_view line(data, length);
  if (line.empty()) return length;
  if (line.starts_with("HTTP/")) {
    const auto blank = line.find(' ');
    transfer.status = blank == std::string_view::npos ? 0 : std::atol(line.data() + blank + 1);
    transfer.headers.clear();
    transfer.has_location = false;
    transfer.final_head_done = false;
    return length;
  }
  if (line == "\r\n" || line == "\n") {
    const bool interim = transfer.status < 200;
    const bool followed = transfer.status >= 300 && transfer.status < 400 && transfer.has_location;
    if (followed && !redirect_allowed(transfer)) return 0;
    transfer.final_head_done = !interim && !followed;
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
  if (iequals(header.name, "location")) transfer.has_location = true;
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

// The request's headers over the client's defaults, in libcurl's "Name: value" form.
Result<HeaderList> header_list(const std::vector<HttpHeader>& defaults,
                               const HttpRequest& request) {
  std::vector<HttpHeader> merged = request.headers;
  for (const HttpHeader& fallback : defaults) {
    const bool overridden = std::any_of(merged.begin(), merged.end(), [&](const HttpHeader& h) {
      return iequals(h.name, fallback.name);
    });
    if (!overridden) merged.push_back(fallback);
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
    if (iequals(h.name, name)) return std::string_view(h.value);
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

Result<HttpResponse> HttpClient::send(const HttpRequest& request) const {
  const HttpClientOptions& options = impl_->options;
  auto url = parse_url(request.url, nullptr, options.schemes);
  if (!url) return tl::unexpected(std::move(url.error()));
  // The fragment is never sent; dropping it lets the query be appended to the text.
  curl_url_set(url->get(), CURLUPART_FRAGMENT, nullptr, 0);
  std::string full_url = url_part(url->get(), CURLUPART_URL);
  if (!request.query.empty()) {
    // Appended as text: libcurl's own query appending rewrites the escapes in lower case.
    full_url += url_part(url->get(), CURLUPART_QUERY).empty() ? '?' : '&';
    full_url += form_query(request.query);
  }

  CURL* handle = impl_->handle.get();
  curl_easy_reset(handle);
  Transfer transfer{
      .handle = handle, .policy = options.schemes, .max_body_bytes = options.max_body_bytes};
  const Result<HeaderList> headers = header_list(options.default_headers, request);
  if (!headers) return tl::unexpected(headers.error());
  char detail[CURL_ERROR_SIZE] = {};
  const char* protocols = options.schemes == SchemePolicy::HttpsOnly ? "https" : "http,https";

  curl_easy_setopt(handle, CURLOPT_URL, full_url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers->get());
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  set_method(handle, request);

  const CURLcode code = curl_easy_perform(handle);
  // The handle keeps no pointer into this call's buffers once it returns.
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, nullptr);

  if (transfer.refused_redirect) return tl::unexpected(std::move(*transfer.refused_redirect));
  if (code != CURLE_OK && !transfer.final_head_done) return fail(curl_message(code, detail));

  HttpResponse response{.status = transfer.status,
                        .headers = std::move(transfer.headers),
                        .body = std::move(transfer.body)};
  if (transfer.body_too_large) {
    response.body =
        fail("Response body is larger than " + std::to_string(options.max_body_bytes) + " bytes");
  } else if (code != CURLE_OK) {
    response.body = fail(curl_message(code, detail));
  }
  return response;
}

}  // namespace inkra::api
