#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/error.h"

namespace inkra::update {

// The contents of the one regular-file entry named exactly `entry_name` in a gzip'd tar
// archive held in memory; nothing is written to disk. Expects `max_entry_size` > 0.
// The whole archive is read and refused with an UpdateError when it is not a gzip'd
// tar, is truncated or corrupt, holds an absolute or ".." path, a link, a device or
// other special entry, more than one such entry or none, or an entry larger than
// `max_entry_size`; the work is bounded by the declared sizes before they are unpacked.
Result<std::string> read_archive_entry(std::string_view archive, std::string_view entry_name,
                                       std::size_t max_entry_size);

}  // namespace inkra::update
