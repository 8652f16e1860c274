#pragma once

#include <string>

#include "base/error.h"
#include "net/http.h"

// What a redirect may do: where it may take a request, and what of the request goes along.
namespace inkra::net {

// The scheme, host and port of a URL: scheme and host in lower case, the port filled in
// from the scheme when the URL names none.
struct Origin {
  std::string scheme;
  std::string host;
  long port = 0;
  bool operator==(const Origin&) const = default;
};

// True for the statuses followed when they carry a Location: 301, 302, 303, 307 and 308.
bool is_followed_redirect(long status);

// Returns why a redirect from `from` to `to` leaves `scope`, or nothing when it stays in.
Status check_redirect_scope(RedirectScope scope, const Origin& from, const Origin& to);

// Returns the request that follows a `status` redirect of `previous` to `url`. After 301,
// 302 and 303 every method but GET turns into a GET without body and without the
// request's own `Content-` headers; 307 and 308 keep the method and the body.
HttpRequest redirected_request(const HttpRequest& previous, long status, std::string url);

}  // namespace inkra::net
