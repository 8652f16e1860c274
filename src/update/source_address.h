#pragma once

#include <string>

#include "net/http.h"

// Where the release facility may send its requests. The shipped library always asks the
// build's release address over https. The testing library (compiled with
// INKRA_UPDATE_TESTING) lets INKRA_TEST_RELEASE_API_URL replace that address and allows
// plain http to loopback hosts, so end-to-end tests can drive a local fake.
namespace inkra::update {

// The release source's REST API address: the build setting, or in the testing library
// a non-empty INKRA_TEST_RELEASE_API_URL.
std::string release_api_url();

// The schemes the facility's HTTP client accepts, first requests and redirects alike.
net::SchemePolicy release_scheme_policy();

}  // namespace inkra::update
