#include "app/line_diff.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace inkra::app {
namespace {

using Lines = std::span<const std::string_view>;
using Index = std::ptrdiff_t;

// One pair of equal lines: line `old_line` of the first text is kept as `new_line`.
struct Match {
  std::size_t old_line;
  std::size_t new_line;
};

// The lines a shortest edit keeps, in order, by Myers' greedy walk over the diagonals;
// nothing when it takes more than `max_edits` edits. `ends[d]` holds, for each diagonal
// k = x - y from -d to d in steps of two, how far along the first text a walk of d edits
// reaches on it.
std::optional<std::vector<Match>> kept_lines(Lines a, Lines b, std::size_t max_edits) {
  const auto n = static_cast<Index>(a.size());
  const auto m = static_cast<Index>(b.size());
  std::vector<std::vector<Index>> ends;
  auto at = [&ends](Index d, Index k) {
    return ends[static_cast<std::size_t>(d)][static_cast<std::size_t>((k + d) / 2)];
  };
  // Whether the walk of d edits onto diagonal k comes down from k + 1 (a line of `b`
  // inserted) rather than across from k - 1 (a line of `a` deleted).
  auto from_above = [&at](Index d, Index k) {
    return k == -d || (k != d && at(d - 1, k - 1) < at(d - 1, k + 1));
  };
  const auto limit = static_cast<Index>(std::min<std::size_t>(max_edits, a.size() + b.size()));
  std::optional<Index> done;
  for (Index d = 0; d <= limit && !done; ++d) {
    ends.emplace_back(static_cast<std::size_t>(d + 1));
    for (Index k = -d; k <= d; k += 2) {
      Index x = d == 0 ? 0 : from_above(d, k) ? at(d - 1, k + 1) : at(d - 1, k - 1) + 1;
      while (x < n && x - k < m &&
             a[static_cast<std::size_t>(x)] == b[static_cast<std::size_t>(x - k)]) {
        ++x;
      }
      ends.back()[static_cast<std::size_t>((k + d) / 2)] = x;
      if (x >= n && x - k >= m) {
        done = d;
        break;
      }
    }
  }
  if (!done) return std::nullopt;
  std::vector<Match> matches;
  Index x = n;
  Index y = m;
  for (Index d = *done; d >= 0; --d) {
    const Index k = x - y;
    Index start_x = 0;
    Index start_y = 0;
    Index before_x = 0;
    Index before_y = 0;
    if (d > 0) {
      const Index previous = from_above(d, k) ? k + 1 : k - 1;
      before_x = at(d - 1, previous);
      before_y = before_x - previous;
      start_x = previous == k + 1 ? before_x : before_x + 1;
      start_y = start_x - k;
    }
    for (Index i = x - start_x; i > 0; --i) {
      matches.push_back(
          {static_cast<std::size_t>(start_x + i - 1), static_cast<std::size_t>(start_y + i - 1)});
    }
    x = before_x;
    y = before_y;
  }
  std::reverse(matches.begin(), matches.end());
  return matches;
}

}  // namespace

std::vector<LineChange> line_changes(Lines before, Lines after, std::size_t max_edits) {
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
    ++tail;
  }
  Lines a = before.subspan(head, before.size() - head - tail);
  Lines b = after.subspan(head, after.size() - head - tail);
  std::vector<Match> matches = kept_lines(a, b, max_edits).value_or(std::vector<Match>{});
  matches.push_back({a.size(), b.size()});
  std::vector<LineChange> changes;
  std::size_t old_line = 0;
  std::size_t new_line = 0;
  for (const Match& match : matches) {
    if (match.old_line > old_line || match.new_line > new_line) {
      changes.push_back(
          {head + old_line, head + match.old_line, head + new_line, head + match.new_line});
    }
    old_line = match.old_line + 1;
    new_line = match.new_line + 1;
  }
  return changes;
}

}  // namespace inkra::app
