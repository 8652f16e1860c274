#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "textarea/changed_rows.h"
#include "textarea/search_pattern.h"

namespace inkra::textarea {

// The search pattern's matches in long lines, kept from frame to frame until the line
// or the pattern changes, so that drawing a long line again costs no search of it; the
// matches depend on the whole line, so nothing less than the whole line can be searched
// again after an edit. Lines shorter than a few kilobytes are searched afresh: that is
// as cheap.
class MatchCache {
 public:
  // The matches of `pattern` in line `row`, whose text is `line`; valid until the next
  // call.
  const std::vector<MatchSpan>& matches(const SearchPattern& pattern, std::size_t row,
                                        std::string_view line);
  // Forgets the rows an edit changed.
  void edited(ChangedRows rows);
  // Forgets every row, for a new pattern.
  void clear() { rows_.clear(); }

 private:
  std::unordered_map<std::size_t, std::vector<MatchSpan>> rows_;
  std::vector<MatchSpan> short_line_;
};

}  // namespace inkra::textarea
