#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "api/records.h"
#include "api/requests.h"
#include "base/error.h"

// Sign-in and registration: the two requests sent before the program holds a key.
// Each call builds an HTTP client of its own for its one request and sends no key.
namespace inkra::api {

// The device name sent when the machine's own name cannot be read.
inline constexpr std::string_view DEFAULT_DEVICE_NAME = "inkra-cli";

// The answer of a sign-in or registration that reached the service.
template <class Refusal>
struct AuthOutcome {
  struct Success {
    LoginResponse response;
    bool operator==(const Success&) const = default;
  };
  struct Rejected {
    Refusal error;
    bool operator==(const Rejected&) const = default;
  };
  std::variant<Success, Rejected> value;
  bool operator==(const AuthOutcome&) const = default;
};

using LoginOutcome = AuthOutcome<LoginError>;
using RegisterOutcome = AuthOutcome<RegisterError>;

// Signs in at `server` (the address without "/api/v1"). Returns Success with the key,
// or Rejected with the service's refusal ("Login failed" when it does not read); an
// error "Failed to send login request" or "Failed to parse login response" otherwise.
Result<LoginOutcome> login(std::string_view server, LoginRequest request);

// Creates an account at `server`, with the outcomes of `login`: the fallback refusal is
// "Registration failed", the errors "Failed to send registration request" and "Failed
// to parse registration response".
Result<RegisterOutcome> register_account(std::string_view server, RegisterRequest request);

// Returns the machine's host name, or DEFAULT_DEVICE_NAME when it cannot be read.
std::string get_device_name();

}  // namespace inkra::api
