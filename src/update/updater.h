#pragma once

#include <ostream>
#include <string>

#include "base/error.h"
#include "update/release.h"
#include "update/release_source.h"
#include "update/update_settings.h"

namespace inkra::update {

// What an update did; the version is the running one when up to date, else the new one.
struct UpdateStatus {
  enum class Kind { UpToDate, Updated };
  Kind kind = Kind::UpToDate;
  std::string version;
};

// The self-update facility: finds a newer release, downloads its asset for this target,
// verifies and unpacks it, and swaps the executable. It never asks a question and
// shows no progress bar.
class Updater {
 public:
  // An updater for the settings; a ConfigError when a setting is empty.
  static Result<Updater> build(UpdateSettings settings);

  // The whole update, writing its progress texts to `out` (outside texts cleaned of
  // control characters). A failure at any step leaves the executable untouched.
  Result<UpdateStatus> update(std::ostream& out);

  // The release the source marks as latest.
  Result<Release> latest_release();

 private:
  Updater(UpdateSettings settings, ReleaseSource source)
      : settings_(std::move(settings)), source_(std::move(source)) {}

  UpdateSettings settings_;
  ReleaseSource source_;
};

}  // namespace inkra::update
