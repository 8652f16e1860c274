/*
 * Checks that Style::patch layers one style over another, and that Modifier values combine as bit
 * flags tested with has.
 */
#include "tui/style.h"

#include <gtest/gtest.h>

#include "support/buffer_assertions.h"

namespace inkra::tui {
namespace {

constexpr Color RED = rgb(247, 118, 142);
constexpr Color BLUE = rgb(122, 162, 247);
constexpr Color GREY = rgb(41, 46, 66);

TEST(Style, PatchKeepsWhatTheUpperStyleLeavesUnset) {
  struct Case {
    const char* name;
    Style below, over, expected;
  };
  const Case cases[] = {
      {"foreground only keeps the background",
       {.fg = RED, .bg = GREY},
       {.fg = BLUE},
       {.fg = BLUE, .bg = GREY}},
      {"background only keeps the foreground", {.fg = RED}, {.bg = GREY}, {.fg = RED, .bg = GREY}},
      {"empty style changes nothing",
       {.fg = RED, .bg = GREY, .modifiers = Modifier::Bold},
       {},
       {.fg = RED, .bg = GREY, .modifiers = Modifier::Bold}},
      {"modifiers add up",
       {.modifiers = Modifier::Bold},
       {.modifiers = Modifier::Italic},
       {.modifiers = Modifier::Bold | Modifier::Italic}},
      {"both colours replace",
       {.fg = RED, .bg = GREY},
       {.fg = GREY, .bg = RED},
       {.fg = GREY, .bg = RED}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // patch lays over on top of below: colours set in over replace those below, unset ones keep
    // the lower value, and modifiers are combined.
    EXPECT_EQ(c.below.patch(c.over), c.expected);
  }
}

TEST(Style, ModifierFlags) {
  const Modifier set = Modifier::Bold | Modifier::Reversed;
  EXPECT_TRUE(has(set, Modifier::Bold));
  EXPECT_TRUE(has(set, Modifier::Reversed));
  EXPECT_FALSE(has(set, Modifier::Italic));
  // has needs every bit of the mask: Bold|Italic fails because Italic is not in the set.
  EXPECT_FALSE(has(set, Modifier::Bold | Modifier::Italic));
}

}  // namespace
}  // namespace inkra::tui
