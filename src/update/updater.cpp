/*
 * Drives a self-update. build checks that each required setting is non-empty and then makes the
 * release source. update runs the steps in a fixed order, writing each one's progress to the given
 * stream: parse the current version, list releases, choose one, find this target's asset, resolve
 * the file to replace, download, check the digest, unpack the named entry, check it is runnable,
 * and replace the file. Each step returns its error at once, so a step runs only after every
 * earlier step has succeeded. Texts that come from outside are passed through utf8::printable
 * before they are written.
 */
#include "update/updater.h"

#include "base/utf8.h"
#include "update/archive_entry.h"
#include "update/digest.h"
#include "update/executable_file.h"
#include "update/executable_format.h"
#include "update/release_choice.h"
#include "update/semver.h"
#include "update/update_error.h"

namespace inkra::update {
namespace {

// The executable unpacked from an archive; far larger than any build of ours.
constexpr std::size_t MAX_EXECUTABLE_BYTES = std::size_t{256} << 20;

// A value of the status block: cleaned, in double quotes, its quotes and backslashes escaped.
std::string status_value(std::string_view text) {
  // Escaping runs on the cleaned text, so what is escaped is exactly what is written, and a quote
  // inside the value is written as a backslash and a quote, keeping the value one quoted string.
  std::string out = "\"";
  for (char c : utf8::printable(text)) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

void write_choice(std::ostream& out, std::string_view current, const ReleaseChoice& choice) {
  const std::string version = utf8::printable(choice.release.version);
  // The count and the compatibility flag come from choose_release; the word after the count is
  // "compatible" or "available" according to that flag.
  out << 'v' << version << " (" << choice.count << " versions "
      << (choice.compatible ? "compatible" : "available") << ")\n";
  out << "New release found! v" << utf8::printable(current) << " --> v" << version << '\n';
  out << "New release is " << (choice.compatible ? "" : "*NOT* ") << "compatible\n";
}

void write_status_block(std::ostream& out, std::string_view bin_name,
                        const std::filesystem::path& executable, const ReleaseAsset& asset) {
  out << '\n' << utf8::printable(bin_name) << " release status:\n";
  out << "  * Current exe: " << status_value(executable.string()) << '\n';
  out << "  * New exe release: " << status_value(asset.name) << '\n';
  out << "  * New exe download url: " << status_value(asset.download_url) << '\n';
  out << "\nThe new release will be downloaded/extracted and the existing binary will be "
         "replaced.\n";
}

}  // namespace

Result<Updater> Updater::build(UpdateSettings settings) {
  // Pointers into the moved-in settings let the loop report the first empty setting, in this
  // order, by its name as a ConfigError "No <name> set".
  const std::pair<std::string_view, const std::string*> required[] = {
      {"repository owner", &settings.repo_owner},
      {"repository name", &settings.repo_name},
      {"executable name", &settings.bin_name},
      {"current version", &settings.current_version},
      {"target", &settings.target},
      {"release source address", &settings.api_url},
  };
  for (const auto& [what, value] : required) {
    if (value->empty()) return fail_with(ErrorKind::Config, "No " + std::string(what) + " set");
  }
  // The source is made only after every required setting has passed, and its failure is passed up
  // unchanged.
  auto source = ReleaseSource::create(settings.api_url, settings.repo_owner, settings.repo_name,
                                      settings.limits);
  if (!source) return tl::unexpected(std::move(source.error()));
  return Updater(std::move(settings), std::move(*source));
}

Result<Release> Updater::latest_release() {
  return source_.latest_release();
}

Result<UpdateStatus> Updater::update(std::ostream& out) {
  out << "Checking target-arch... " << utf8::printable(settings_.target) << '\n';
  out << "Checking current version... v" << utf8::printable(settings_.current_version) << '\n';
  const auto current = parse_semver(settings_.current_version);
  if (!current) return tl::unexpected(current.error());
  out << "Checking latest released version... " << std::flush;
  const auto releases = source_.list_releases();
  if (!releases) return tl::unexpected(releases.error());
  const auto choice = choose_release(*current, *releases);
  // Having no newer release is not a failure: the current version is reported as up to date before
  // any asset lookup, download or file access.
  if (!choice) return UpdateStatus{UpdateStatus::Kind::UpToDate, settings_.current_version};
  write_choice(out, settings_.current_version, *choice);

  const auto asset = find_target_asset(choice->release, settings_.target);
  if (!asset) return tl::unexpected(asset.error());
  // An empty path in the settings means the running executable, whose lookup can fail; a path that
  // is set is used as given.
  auto executable = settings_.executable.empty()
                        ? running_executable()
                        : Result<std::filesystem::path>(settings_.executable);
  if (!executable) return tl::unexpected(executable.error());
  write_status_block(out, settings_.bin_name, *executable, *asset);

  out << "Downloading..." << std::endl;
  const auto archive = source_.download(*asset);
  if (!archive) return tl::unexpected(archive.error());
  // The digest is checked on the whole downloaded archive before anything is unpacked from it.
  if (auto verified = verify_digest(*archive, asset->digest); !verified) {
    return tl::unexpected(verified.error());
  }
  out << "Extracting archive... " << std::flush;
  // Only the entry named like the executable is read, capped at MAX_EXECUTABLE_BYTES.
  const auto contents = read_archive_entry(*archive, settings_.bin_name, MAX_EXECUTABLE_BYTES);
  if (!contents) return tl::unexpected(contents.error());
  // Anything else put in the program's place would fail at the next start, with the
  // program that could update again gone.
  if (auto runnable = check_executable_format(*contents); !runnable) {
    return tl::unexpected(runnable.error());
  }
  out << "Done\n";
  out << "Replacing binary file... " << std::flush;
  // The path resolved earlier, the one shown in the status block, is the one replaced here.
  if (auto replaced = replace_executable(*executable, *contents); !replaced) {
    return tl::unexpected(replaced.error());
  }
  out << "Done\n";
  // The status carries the new release's version, not the running one.
  return UpdateStatus{UpdateStatus::Kind::Updated, choice->release.version};
}

}  // namespace inkra::update
