#pragma once

#include <string_view>
#include <utility>

#include "api/records.h"
#include "base/error.h"
#include "net/http.h"

// Readers of a whole response body, its status already judged by the caller.
namespace inkra::api {

// Returns the record `reader` finds in the response's body. When the body did not
// arrive whole, the transfer's own error; when it does not read, an error whose cause
// is the reader's. The caller adds its context text.
template <class T>
Result<T> read_response(net::HttpResponse response, Result<T> (*reader)(std::string_view)) {
  if (!response.body) return forward_error(response.body);
  Result<T> record = reader(*response.body);
  if (!record) return fail("error decoding response body", std::move(record.error()));
  return record;
}

// Returns the `Post` inside the response's `DataWrapper` body.
Result<Post> read_post_data(net::HttpResponse response);

// Returns the `LoginResponse` of a sign-in's or registration's success body.
Result<LoginResponse> read_login_response(net::HttpResponse response);

}  // namespace inkra::api
