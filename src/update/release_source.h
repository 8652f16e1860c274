#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/error.h"
#include "net/http.h"
#include "update/release.h"

namespace inkra::update {

// The release repository on the release source's REST API, asked without an access token.
class ReleaseSource {
 public:
  // A source for `owner`/`repo` below `api_url` (a trailing '/' is dropped), sending
  // with the scheme policy of this build and giving up on a request as `limits` say; an
  // HttpClientError when no client can be made.
  static Result<ReleaseSource> create(std::string api_url, std::string_view owner,
                                      std::string_view repo, net::TransferLimits limits);

  // Every release of the first answer page, in the source's order (newest first).
  Result<std::vector<Release>> list_releases();

  // The release the source marks as latest.
  Result<Release> latest_release();

  // The asset's bytes; an answer larger than the download cap fails.
  Result<std::string> download(const ReleaseAsset& asset);

 private:
  ReleaseSource(net::HttpClient client, std::string releases_url)
      : client_(std::move(client)), releases_url_(std::move(releases_url)) {}

  Result<std::string> fetch(const std::string& url, std::string_view accept);

  net::HttpClient client_;
  std::string releases_url_;
};

}  // namespace inkra::update
