/*
 * Turns an ErrorKind into its written name and builds errors whose message is that name, ": " and
 * the detail; fail_with wraps the same error as a failed result that Result-returning functions
 * can return directly.
 */
#include "update/update_error.h"

namespace inkra::update {

std::string_view kind_name(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::Update:
      return "UpdateError";
    case ErrorKind::Network:
      return "NetworkError";
    case ErrorKind::Release:
      return "ReleaseError";
    case ErrorKind::Config:
      return "ConfigError";
    case ErrorKind::Io:
      return "IoError";
    case ErrorKind::Json:
      return "JsonError";
    case ErrorKind::SemVer:
      return "SemVerError";
    case ErrorKind::HttpClient:
      return "HttpClientError";
  }
  // Reached only for a value outside the named kinds, which then reads as the general update kind.
  return "UpdateError";
}

Error make_error(ErrorKind kind, std::string_view detail) {
  std::string message(kind_name(kind));
  message += ": ";
  message += detail;
  return Error(std::move(message));
}

tl::unexpected<Error> fail_with(ErrorKind kind, std::string_view detail) {
  return tl::unexpected<Error>(make_error(kind, detail));
}

}  // namespace inkra::update
