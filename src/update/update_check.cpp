/*
 * Reports whether a release with a different version is published, turning every failure into no
 * answer so callers handle no errors.
 */
#include "update/update_check.h"

#include "base/utf8.h"
#include "update/updater.h"

namespace inkra::update {

std::optional<std::string> check_for_update() {
  return check_for_update(default_update_settings());
}

std::optional<std::string> check_for_update(const UpdateSettings& settings) {
  auto updater = Updater::build(settings);
  if (!updater) return std::nullopt;
  const auto release = updater->latest_release();
  if (!release) return std::nullopt;
  // Every leading 'v' is stripped again here, so a tag "vv2.0.0" that reading left as "v2.0.0"
  // becomes "2.0.0".
  std::string_view version = release->version;
  while (version.starts_with('v')) version.remove_prefix(1);
  if (version == settings.current_version) return std::nullopt;
  // The version text comes from the release source and passes through utf8::printable before being
  // returned.
  return utf8::printable(version);
}

}  // namespace inkra::update
