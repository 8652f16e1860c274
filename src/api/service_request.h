#pragma once

#include <string>
#include <string_view>

#include "net/http.h"

// Pieces every request to the service shares, with or without an API key.
namespace inkra::api {

// The text between the base address and the path of every service request.
inline constexpr std::string_view API_PREFIX = "/api/v1";

// Returns `base` without its trailing '/' characters, then API_PREFIX, then `path`.
std::string service_url(std::string_view base, std::string_view path);

// Adds `Accept: application/json` to the request's own headers.
void add_accept_json_header(net::HttpRequest& request);

// Returns `json` as a request body with `Content-Type: application/json`.
net::HttpBody json_body(std::string json);

}  // namespace inkra::api
