#include "api/auth.h"

#include <utility>

#include "api/body_readers.h"
#include "api/json_writer.h"
#include "api/response_readers.h"
#include "api/service_request.h"
#include "net/http.h"
#include "platform/host_name.h"

namespace inkra::api {

using net::HttpClient;
using net::HttpMethod;
using net::HttpRequest;
using net::HttpResponse;
using net::RedirectScope;

namespace {

struct AuthTexts {
  std::string_view path;
  const char* send;
  const char* parse;
};

// Sends one POST with a JSON body through a client of its own and sorts the answer:
// 2xx must read as a LoginResponse; any other status is a refusal, `fallback` when
// its body does not read as one.
template <class Refusal>
Result<AuthOutcome<Refusal>> post_credentials(std::string_view server, std::string json,
                                              const AuthTexts& texts,
                                              Result<Refusal> (*read_refusal)(std::string_view),
                                              Refusal fallback) {
  using Outcome = AuthOutcome<Refusal>;
  // The credentials in the body must not follow a redirect to another server, nor from
  // https down to plain http.
  auto http = HttpClient::create({.redirects = RedirectScope::SameHost});
  if (!http) return fail(texts.send, std::move(http.error()));
  HttpRequest request{.method = HttpMethod::Post, .url = service_url(server, texts.path)};
  add_accept_json_header(request);
  request.body = json_body(std::move(json));

  Result<HttpResponse> response = http->send(request);
  if (!response) return fail(texts.send, std::move(response.error()));
  if (response->status >= 200 && response->status <= 299) {
    Result<LoginResponse> accepted = read_login_response(std::move(*response));
    if (!accepted) return fail(texts.parse, std::move(accepted.error()));
    return Outcome{typename Outcome::Success{std::move(*accepted)}};
  }
  Result<Refusal> refusal = read_response(std::move(*response), read_refusal);
  return Outcome{typename Outcome::Rejected{refusal ? std::move(*refusal) : std::move(fallback)}};
}

}  // namespace

Result<LoginOutcome> login(std::string_view server, LoginRequest request) {
  return post_credentials(
      server, to_json(request),
      {"/login", "Failed to send login request", "Failed to parse login response"},
      read_login_error_from_body,
      LoginError{.message = "Login failed", .two_factor_required = false});
}

Result<RegisterOutcome> register_account(std::string_view server, RegisterRequest request) {
  return post_credentials(
      server, to_json(request),
      {"/register", "Failed to send registration request", "Failed to parse registration response"},
      read_register_error_from_body,
      RegisterError{.message = "Registration failed", .errors = std::nullopt});
}

std::string get_device_name() {
  return platform::host_name().value_or(std::string(DEFAULT_DEVICE_NAME));
}

}  // namespace inkra::api
