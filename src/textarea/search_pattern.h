#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "textarea/cursor.h"

namespace re2 {
class RE2;
}

namespace inkra::textarea {

// A match inside one line, as character columns: [begin, end).
struct MatchSpan {
  std::size_t begin = 0;
  std::size_t end = 0;

  bool operator==(const MatchSpan&) const = default;
};

// A regular expression applied within each line of a text. A line's matches are the
// non-overlapping leftmost ones from its start; an empty match steps one character.
class SearchPattern {
 public:
  // Compiles `pattern` and takes it; the empty text clears the pattern. A pattern
  // that does not compile is an error and the current one stays.
  Status set(std::string_view pattern);
  // True when a pattern is set.
  bool is_set() const { return regex_ != nullptr; }

  // The matches of a line, in order; none when no pattern is set.
  std::vector<MatchSpan> matches(std::string_view line) const;
  // The start of the first match after `from`, wrapping past the last line to the
  // first; none when nothing matches. `here` holds the matches of `from`'s line.
  std::optional<Cursor> next(const std::vector<std::string>& lines, Cursor from,
                             const std::vector<MatchSpan>& here) const;
  // The start of the last match before `from`, wrapping past the first line to the
  // last; none when nothing matches. `here` holds the matches of `from`'s line.
  std::optional<Cursor> previous(const std::vector<std::string>& lines, Cursor from,
                                 const std::vector<MatchSpan>& here) const;

 private:
  // Shared so copies of a text area keep the same compiled pattern; never changed.
  std::shared_ptr<const re2::RE2> regex_;
};

}  // namespace inkra::textarea
