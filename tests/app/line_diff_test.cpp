#include "app/line_diff.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace inkra::app {
namespace {

struct DiffCase {
  const char* name;
  std::vector<std::string_view> before;
  std::vector<std::string_view> after;
  std::vector<LineChange> changes;
};

TEST(LineChanges, KeepEveryLineAnEditCanKeep) {
  const DiffCase cases[] = {
      {"same lines", {"a", "b"}, {"a", "b"}, {}},
      {"both empty", {}, {}, {}},
      {"added at the end", {"a", "b"}, {"a", "b", "", "c"}, {{2, 2, 2, 4}}},
      {"added at the start", {"a"}, {"x", "a"}, {{0, 0, 0, 1}}},
      {"one changed in the middle", {"a", "b", "c"}, {"a", "B", "c"}, {{1, 2, 1, 2}}},
      {"one deleted", {"a", "b", "c"}, {"a", "c"}, {{1, 2, 1, 1}}},
      {"all replaced", {"a", "b"}, {"x"}, {{0, 2, 0, 1}}},
      {"two changes far apart keep the lines between",
       {"a", "b", "c", "d", "e"},
       {"A", "b", "c", "d", "e", "f"},
       {{0, 1, 0, 1}, {5, 5, 5, 6}}},
      {"repeated lines matched in order",
       {"", "x", "", "y", ""},
       {"", "y", "", "x", ""},
       {{1, 3, 1, 1}, {4, 4, 2, 4}}},
  };
  for (const DiffCase& c : cases) {
    EXPECT_EQ(line_changes(c.before, c.after), c.changes) << c.name;
  }
}

// Past the edit limit the texts' differing middle is one change, never a wrong one.
TEST(LineChanges, TooManyEditsMakeOneChangeOverTheMiddle) {
  const std::vector<std::string_view> before = {"a", "1", "2", "3", "z"};
  const std::vector<std::string_view> after = {"a", "x", "2", "y", "z"};
  EXPECT_EQ(line_changes(before, after, 4), (std::vector<LineChange>{{1, 2, 1, 2}, {3, 4, 3, 4}}));
  EXPECT_EQ(line_changes(before, after, 3), (std::vector<LineChange>{{1, 4, 1, 4}}));
}

}  // namespace
}  // namespace inkra::app
