/*
 * Rules for following HTTP redirects: which statuses are followed, whether the target origin stays
 * within the client's scope, and how the next request is derived from the previous one.
 */
#include "net/redirect_policy.h"

#include <utility>

#include "base/ascii.h"

namespace inkra::net {
namespace {

bool names_content_header(std::string_view name) {
  constexpr std::string_view PREFIX = "content-";
  // The length test comes first, so a name like "Content" (seven bytes) never matches;
  // "Content-Type" and "content-length" do.
  return name.size() >= PREFIX.size() &&
         ascii::equals_ignoring_case(name.substr(0, PREFIX.size()), PREFIX);
}

}  // namespace

bool is_followed_redirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

Status check_redirect_scope(RedirectScope scope, const Origin& from, const Origin& to) {
  if (scope == RedirectScope::AnyHost) return {};
  if (from.scheme == "https" && to.scheme == "http") {
    return fail("Redirect from https to http is not allowed");
  }
  // Moving up from http to https changes the port along with the scheme.
  const bool upgrade = from.scheme == "http" && to.scheme == "https";
  if (to.host != from.host || (!upgrade && to.port != from.port)) {
    return fail("Redirect to another host or port is not allowed");
  }
  return {};
}

HttpRequest redirected_request(const HttpRequest& previous, long status, std::string url) {
  HttpRequest next = previous;
  next.url = std::move(url);
  // Otherwise request_address would append the old query pairs again to the new URL.
  next.query.clear();
  const bool keeps_method = status == 307 || status == 308;
  if (!keeps_method && previous.method != HttpMethod::Get) {
    next.method = HttpMethod::Get;
    next.body.reset();
    std::erase_if(next.headers,
                  [](const HttpHeader& header) { return names_content_header(header.name); });
  }
  return next;
}

}  // namespace inkra::net
