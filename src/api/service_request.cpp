/*
 * Assembles the pieces requests share: service URLs, the JSON Accept header and JSON bodies.
 */
#include "api/service_request.h"

#include <utility>

namespace inkra::api {

using net::HttpBody;
using net::HttpRequest;

std::string service_url(std::string_view base, std::string_view path) {
  while (base.ends_with('/')) base.remove_suffix(1);
  std::string url(base);
  url += API_PREFIX;
  url += path;
  return url;
}

void add_accept_json_header(HttpRequest& request) {
  request.headers.push_back({"Accept", "application/json"});
}

HttpBody json_body(std::string json) {
  return {"application/json", std::move(json)};
}

}  // namespace inkra::api
