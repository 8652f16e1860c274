#include "net/url_policy.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "net/url_encoding.h"

namespace inkra::net {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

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
    return forward_error(checked);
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

Address address_of(CURLU* url) {
  return {.url = url_part(url, CURLUPART_URL), .origin = origin_of(url)};
}

}  // namespace

Result<Address> request_address(const HttpRequest& request, SchemePolicy policy) {
  auto url = parse_url(request.url, nullptr, policy);
  if (!url) return forward_error(url);
  Address address = address_of(url->get());
  if (!request.query.empty()) {
    // Appended as text: libcurl's own query appending rewrites the escapes in lower case.
    address.url += url_part(url->get(), CURLUPART_QUERY).empty() ? '?' : '&';
    address.url += form_query(request.query);
  }
  return address;
}

Result<Address> redirect_address(std::string_view location, const Address& from,
                                 const HttpClientOptions& options) {
  auto target = parse_url(location, &from.url, options.schemes);
  if (!target) return forward_error(target);
  Address address = address_of(target->get());
  if (auto in_scope = check_redirect_scope(options.redirects, from.origin, address.origin);
      !in_scope) {
    return forward_error(in_scope);
  }
  return address;
}

}  // namespace inkra::net
