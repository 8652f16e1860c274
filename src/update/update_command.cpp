/*
 * Runs the interactive update, reporting progress on `out`. On failure it flushes `out` before
 * writing one error line to `err`, so the two streams appear in order.
 */
#include "update/update_command.h"

#include "base/build_settings.h"
#include "base/utf8.h"
#include "update/updater.h"

namespace inkra::update {

void run_update_command(std::ostream& out, std::ostream& err) {
  run_update_command(out, err, default_update_settings());
}

void run_update_command(std::ostream& out, std::ostream& err, const UpdateSettings& settings) {
  out << "  Checking for updates..." << std::endl;
  auto updater = Updater::build(settings);
  // A failure to build the Updater is forwarded into the same status as a failed update, so both
  // reach the single error message.
  auto status = updater ? updater->update(out) : forward_error(updater);
  if (!status) {
    out << std::flush;
    err << "  Update failed: " << utf8::printable(status.error().message()) << std::endl;
    return;
  }
  // The old version is this build's constant, while the new one comes from the release source and
  // so passes through utf8::printable.
  out << "  Updated inkra: " << build::VERSION << " \u2192 " << utf8::printable(status->version)
      << '\n'
      << "  Done." << std::endl;
}

}  // namespace inkra::update
