/*
 * Exercises nests_deeper_than, the depth scan run ahead of the TOML reader, on short texts whose
 * depth is either exactly the limit or one more.
 */
#include "config/nesting_depth.h"

#include <gtest/gtest.h>

#include <string>

namespace inkra::config {
namespace {

// Every case is measured against a limit of 3: the deepest value of each text lies 3
// levels deep or 4, which `deeper` tells.
TEST(NestingDepth, CountsOnlyWhatTheReaderDescendsInto) {
  struct Case {
    const char* name;
    std::string text;
    bool deeper;
  };
  // A header of n names adds n levels, which carry into its keys until the next header. A dotted
  // key of n names adds n − 1, and each array bracket and inline-table brace adds one. Text inside
  // strings, comments and quoted names adds nothing.
  const Case cases[] = {
      {"dotted key at the limit", "a.b.c.d = 1\n", false},
      {"dotted key over it", "a.b.c.d.e = 1\n", true},
      {"header at the limit", "[a.b.c]\nx = 1\n", false},
      {"header over it", "[a.b.c.d]\n", true},
      {"array of tables adds its array", "[[a.b.c]]\n", true},
      {"header and key add up", "[a.b]\nc.d.e = 1\n", true},
      {"the next header starts afresh", "[a.b.c]\n[d.e]\nx.y = 1\n[g]\nh.i = 1\n", false},
      {"keys of one line each", "a.b.c.d = 1\na.b.c.e = 2\n", false},
      {"arrays", "a = [[[1]]]\nb = [[[[1]]]]\n", true},
      {"arrays at the limit over lines", "a = [\n[\n[1, 2],\n[3]\n]\n]\n", false},
      {"inline tables and their keys", "a = {b.c = {d = 1}}\n", false},
      {"inline tables and their keys over it", "a.b = {c.d = {e = 1}}\n", true},
      {"an array's lines go on", "a = [\n{b.c = 1}, {d = [\n{e = 1}]}]\n", true},
      {"commas start the next key", "a = {b.c.d = 1, e.f = 2, g = {h = 1}}\n", false},
      {"quoted names are one name each", "\"a.b.c.d\".'e.f.g'.h = 1\n", false},
      {"dots and brackets in strings", "a = \"[[[[.]]]]\"\nb = '{{{{.'\n", false},
      {"escaped quotes stay in the string", "a = \"\\\"[[[[[\"\n", false},
      {"multi-line strings", "a = \"\"\"\n[[[[\n\\\"\"\"[[[[\"\"\"\nb = '''\n[[[[.'''''\n", false},
      {"a string's closing quotes and one more", "x = {a = '''q'''', b.c.d.e = 1}\n", true},
      {"comments", "# [a.b.c.d.e]\na = 1 # {{{{{\n", false},
      {"a string cut short at its line", "a = \"x\nb.c.d.e.f = 1\n", true},
      {"a string never closed", "a = '''\n[[[[[", false},
  };
  // A text passes only when the scan's verdict matches in both directions, so counting too little
  // and counting too much both fail.
  for (const Case& c : cases) {
    EXPECT_EQ(nests_deeper_than(c.text, 3), c.deeper) << c.name;
  }
}

}  // namespace
}  // namespace inkra::config
