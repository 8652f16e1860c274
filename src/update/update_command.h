#pragma once

#include <ostream>

#include "update/update_settings.h"

namespace inkra::update {

// The `update` command: replaces the running executable with the newest release, writing
// its progress and "  Updated inkra: {} → {}" / "  Done." to `out`, or "  Update failed: "
// and the failure to `err`. It never fails as seen by the caller, whose exit status is 0.
void run_update_command(std::ostream& out, std::ostream& err);

// The same with the given settings (another release address, another file to replace).
void run_update_command(std::ostream& out, std::ostream& err, const UpdateSettings& settings);

}  // namespace inkra::update
