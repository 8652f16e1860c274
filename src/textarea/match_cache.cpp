#include "textarea/match_cache.h"

namespace inkra::textarea {
namespace {

// Lines shorter than this are searched afresh.
constexpr std::size_t CACHED_LINE_BYTES = 4096;
// Long lines whose matches are kept at once; beyond this the cache starts afresh.
constexpr std::size_t CACHED_LINES = 64;

}  // namespace

const std::vector<MatchSpan>& MatchCache::matches(const SearchPattern& pattern, std::size_t row,
                                                  std::string_view line) {
  if (line.size() < CACHED_LINE_BYTES) {
    short_line_ = pattern.matches(line);
    return short_line_;
  }
  if (const auto found = rows_.find(row); found != rows_.end()) return found->second;
  if (rows_.size() >= CACHED_LINES) rows_.clear();
  return rows_.emplace(row, pattern.matches(line)).first->second;
}

void MatchCache::edited(ChangedRows rows) {
  if (rows.lines_moved) {
    std::erase_if(rows_, [&](const auto& entry) { return entry.first >= rows.first; });
  } else {
    rows_.erase(rows.first);
  }
}

}  // namespace inkra::textarea
