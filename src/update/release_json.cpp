/*
 * Decodes the release source's JSON answers into Release and ReleaseAsset values. read_object
 * walks an object's members and hands each key to a per-record lambda. The lambda reads known keys
 * through read_once, which stores each value in an optional, and skips the others. After the
 * object ends, required turns each missing mandatory optional into an error. Any failure is
 * re-issued as a Json error carrying the reader's message.
 */
#include "update/release_json.h"

#include <optional>
#include <string>

#include "net/json_reader.h"
#include "update/update_error.h"

namespace inkra::update {
namespace {

using net::JsonReader;

// Reads a member's value once; a second occurrence of the key is refused.
template <auto read, class T>
Status read_once(JsonReader& reader, std::string_view key, std::string_view record,
                 std::optional<T>& field) {
  // An engaged optional means the key was already read, so a second "name" in one asset fails
  // instead of overwriting the first.
  if (field) {
    reader.set_label({});
    return reader.failure("duplicate field `" + std::string(key) + "` of " + std::string(record));
  }
  // The key and record are set as the reader's label for the duration of this value's read.
  reader.set_label({key, record});
  auto value = read(reader);
  if (!value) return forward_error(value);
  field = std::move(*value);
  return {};
}

template <class T>
Result<T> required(JsonReader& reader, std::string_view record, std::optional<T>& field,
                   std::string_view key) {
  // This check runs only after the whole object has been read, so member order in the JSON does
  // not matter.
  if (!field) {
    reader.set_label({});
    return reader.failure("missing field `" + std::string(key) + "` of " + std::string(record));
  }
  return std::move(*field);
}

// Reads the next value as an object, handing each key to `read_member`, which reads the
// values of the keys it knows and skips the rest.
template <class ReadMember>
Status read_object(JsonReader& reader, std::string_view record, ReadMember read_member) {
  auto container = reader.open_object(record);
  if (!container) return forward_error(container);
  std::string key;
  for (;;) {
    // next_member fills `key` and yields false at the object's end, which is the loop's only
    // successful exit.
    auto more = reader.next_member(*container, key);
    if (!more) return forward_error(more);
    if (!*more) return {};
    // The first member that fails stops the walk, and the rest of the object is left unread.
    if (auto read = read_member(key); !read) return read;
  }
}

Result<std::string> read_string(JsonReader& reader) {
  return reader.read_string();
}

Result<std::optional<std::string>> read_nullable_string(JsonReader& reader) {
  return net::read_optional<&JsonReader::read_string>(reader);
}

Result<ReleaseAsset> read_asset(JsonReader& reader) {
  constexpr std::string_view RECORD = "struct ReleaseAsset";
  std::optional<std::string> name;
  std::optional<std::string> url;
  // The outer optional records whether the key appeared, and the inner one holds what
  // read_nullable_string yielded.
  std::optional<std::optional<std::string>> digest;
  auto members = read_object(reader, RECORD, [&](const std::string& key) -> Status {
    if (key == "name") return read_once<read_string>(reader, "name", RECORD, name);
    if (key == "browser_download_url") {
      return read_once<read_string>(reader, "browser_download_url", RECORD, url);
    }
    if (key == "digest") return read_once<read_nullable_string>(reader, "digest", RECORD, digest);
    return reader.skip_value();
  });
  if (!members) return forward_error(members);
  auto asset_name = required(reader, RECORD, name, "name");
  if (!asset_name) return forward_error(asset_name);
  auto asset_url = required(reader, RECORD, url, "browser_download_url");
  if (!asset_url) return forward_error(asset_url);
  // An absent digest key and an empty read value both leave the asset with no digest, which
  // verify_digest accepts.
  return ReleaseAsset{std::move(*asset_name), std::move(*asset_url),
                      digest ? std::move(*digest) : std::nullopt};
}

Result<std::vector<ReleaseAsset>> read_assets(JsonReader& reader) {
  return net::read_list<read_asset>(reader);
}

// The tag without its leading 'v', the form versions are compared and shown in.
std::string version_of_tag(std::string_view tag) {
  // Only one 'v' is removed: "v1.2.3" gives "1.2.3", but "vv1" gives "v1".
  if (tag.starts_with('v')) tag.remove_prefix(1);
  return std::string(tag);
}

Result<Release> read_release(JsonReader& reader) {
  constexpr std::string_view RECORD = "struct Release";
  std::optional<std::string> tag;
  std::optional<std::vector<ReleaseAsset>> assets;
  auto members = read_object(reader, RECORD, [&](const std::string& key) -> Status {
    if (key == "tag_name") return read_once<read_string>(reader, "tag_name", RECORD, tag);
    if (key == "assets") return read_once<read_assets>(reader, "assets", RECORD, assets);
    return reader.skip_value();
  });
  if (!members) return forward_error(members);
  auto tag_name = required(reader, RECORD, tag, "tag_name");
  if (!tag_name) return forward_error(tag_name);
  Release release;
  release.version = version_of_tag(*tag_name);
  // A release without an `assets` key is kept with an empty list; find_target_asset then reports
  // that no asset matches.
  if (assets) release.assets = std::move(*assets);
  return release;
}

Result<std::vector<Release>> read_releases(JsonReader& reader) {
  return net::read_list<read_release>(reader);
}

template <class T>
Result<T> as_json_error(Result<T> result) {
  // Keeps the failure's message text but re-kinds it as Json, whatever kind the reader gave it.
  if (!result) return fail_with(ErrorKind::Json, result.error().message());
  return result;
}

}  // namespace

Result<Release> read_release_body(std::string_view body) {
  return as_json_error(net::read_document(body, read_release));
}

Result<std::vector<Release>> read_release_list_body(std::string_view body) {
  return as_json_error(net::read_document(body, read_releases));
}

}  // namespace inkra::update
