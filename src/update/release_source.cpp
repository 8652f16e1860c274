/*
 * Talks to the release source's HTTP API. create builds one client and fixes the releases URL; the
 * client carries a user agent naming this build's version, the build's scheme policy, a body cap
 * and the given transfer limits. list_releases, latest_release and download all go through fetch,
 * which turns transport failures into HttpClient errors and non-2xx statuses into Network errors.
 * The JSON readers then decode the listing bodies.
 */
#include "update/release_source.h"

#include "base/build_settings.h"
#include "update/release_json.h"
#include "update/source_address.h"
#include "update/update_error.h"

namespace inkra::update {
namespace {

// Release archives are a few megabytes; anything this large is not one of ours.
constexpr std::size_t MAX_DOWNLOAD_BYTES = std::size_t{128} << 20;

// Joins the error chain into one line, so ["connect", "timed out"] gives "connect: timed out".
std::string joined(const Error& error) {
  std::string text;
  for (const auto& message : error.chain()) {
    if (!text.empty()) text += ": ";
    text += message;
  }
  return text;
}

}  // namespace

Result<ReleaseSource> ReleaseSource::create(std::string api_url, std::string_view owner,
                                            std::string_view repo, net::TransferLimits limits) {
  while (api_url.ends_with('/')) api_url.pop_back();
  // MAX_DOWNLOAD_BYTES caps every answer of this one client, listings as well as asset downloads.
  auto client = net::HttpClient::create({
      .default_headers = {{"User-Agent", "inkra-self-update/" + std::string(build::VERSION)}},
      .schemes = release_scheme_policy(),
      .max_body_bytes = MAX_DOWNLOAD_BYTES,
      .limits = limits,
  });
  if (!client) return fail_with(ErrorKind::HttpClient, joined(client.error()));
  return ReleaseSource(std::move(*client), api_url + "/repos/" + std::string(owner) + "/" +
                                               std::string(repo) + "/releases");
}

Result<std::vector<Release>> ReleaseSource::list_releases() {
  auto body = fetch(releases_url_, "application/vnd.github+json");
  if (!body) return forward_error(body);
  return read_release_list_body(*body);
}

Result<Release> ReleaseSource::latest_release() {
  auto body = fetch(releases_url_ + "/latest", "application/vnd.github+json");
  if (!body) return forward_error(body);
  return read_release_body(*body);
}

Result<std::string> ReleaseSource::download(const ReleaseAsset& asset) {
  return fetch(asset.download_url, "application/octet-stream");
}

Result<std::string> ReleaseSource::fetch(const std::string& url, std::string_view accept) {
  // The Accept value separates JSON listings from raw asset bytes, using the same request path for
  // both.
  auto response = client_.send({.url = url, .headers = {{"Accept", std::string(accept)}}});
  if (!response) return fail_with(ErrorKind::HttpClient, joined(response.error()));
  // The status is checked before the body, so a failing answer reports its status and URL even
  // when its body could not be read.
  if (response->status < 200 || response->status > 299) {
    return fail_with(ErrorKind::Network, "The release source answered status " +
                                             std::to_string(response->status) + " for " + url);
  }
  // The body is a separate result from the status: a 2xx answer can still fail here, for instance
  // when it passes the size cap.
  if (!response->body) return fail_with(ErrorKind::HttpClient, joined(response->body.error()));
  return std::move(*response->body);
}

}  // namespace inkra::update
