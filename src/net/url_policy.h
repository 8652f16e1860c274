#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "net/http.h"
#include "net/redirect_policy.h"

// The addresses a client sends to: URLs parsed as absolute, never with a guessed scheme,
// and checked against the client's scheme policy and redirect scope before a byte goes.
namespace inkra::net {

// A URL a request may go to, as it is sent (no fragment), and its origin.
struct Address {
  std::string url;
  Origin origin;
};

// The address of the request's own URL with its query appended, or why the scheme
// policy refuses it or it does not parse.
Result<Address> request_address(const HttpRequest& request, SchemePolicy policy);

// The address a redirect's Location leads to from `from`, or why the client's scheme
// policy or redirect scope refuses it or it does not parse.
Result<Address> redirect_address(std::string_view location, const Address& from,
                                 const HttpClientOptions& options);

}  // namespace inkra::net
