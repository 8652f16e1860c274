/*
 * Each reader hands the response and its matching body reader to read_response, which reports a
 * failed transfer or an undecodable body.
 */
#include "api/response_readers.h"

#include "api/body_readers.h"

namespace inkra::api {

using net::HttpResponse;

Result<Post> read_post_data(HttpResponse response) {
  return read_response(std::move(response), read_post_data_from_body);
}

Result<LoginResponse> read_login_response(HttpResponse response) {
  return read_response(std::move(response), read_login_response_from_body);
}

}  // namespace inkra::api
