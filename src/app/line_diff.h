#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace inkra::app {

// A stretch where two texts differ: lines [old_begin, old_end) of the first stand where
// lines [new_begin, new_end) of the second do. Either range may be empty.
struct LineChange {
  std::size_t old_begin = 0;
  std::size_t old_end = 0;
  std::size_t new_begin = 0;
  std::size_t new_end = 0;

  bool operator==(const LineChange&) const = default;
};

// The changes that turn the lines `before` into the lines `after`, in order, keeping as
// many lines as any edit can. Texts differing in more than `max_edits` lines (after
// their common start and end) come back as one change over all they do not share.
std::vector<LineChange> line_changes(std::span<const std::string_view> before,
                                     std::span<const std::string_view> after,
                                     std::size_t max_edits = 1000);

}  // namespace inkra::app
