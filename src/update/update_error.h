#pragma once

#include <string>
#include <string_view>

#include "base/error.h"

namespace inkra::update {

// What went wrong in the release facility; each kind is written before its detail.
enum class ErrorKind {
  Update,      // a step of the replacement itself (digest, archive content)
  Network,     // the release source answered with an error status
  Release,     // the release lacks what the update needs
  Config,      // the settings cannot make an updater
  Io,          // a file of the replacement could not be read or written
  Json,        // an answer of the release source does not decode
  SemVer,      // a version text is not a semantic version
  HttpClient,  // the HTTP client could not send or receive
};

// The kind's written name, such as "ReleaseError".
std::string_view kind_name(ErrorKind kind);

// An error whose message is the kind's name, ": " and the detail.
Error make_error(ErrorKind kind, std::string_view detail);

// The failed result of `make_error(kind, detail)`.
tl::unexpected<Error> fail_with(ErrorKind kind, std::string_view detail);

}  // namespace inkra::update
