/*
 * Checks Rect geometry in the 16-bit coordinate range: intersection, shrinking by padding, area,
 * containment and emptiness, including values at 65535.
 */
#include "tui/rect.h"

#include <gtest/gtest.h>

#include "support/buffer_assertions.h"

namespace inkra::tui {
namespace {

TEST(Rect, Intersection) {
  struct Case {
    Rect a, b, expected;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
      {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
      {{0, 0, 10, 10}, {20, 20, 5, 5}, {20, 20, 0, 0}},  // apart: empty, never negative
      {{0, 0, 10, 10}, {3, 0, 0, 10}, {3, 0, 0, 10}},
      // Edges past 65535 count as lying at 65535.
      {{65530, 0, 100, 1}, {0, 0, 65535, 1}, {65530, 0, 5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.a) + " & " + ::testing::PrintToString(c.b));
    EXPECT_EQ(c.a.intersection(c.b), c.expected);
    // Each case is checked both ways round, so intersection must give the same result whatever the
    // order.
    EXPECT_EQ(c.b.intersection(c.a), c.expected);
  }
}

TEST(Rect, InnerStopsEachSizeAtZeroAndStaysInside) {
  struct Case {
    Rect area;
    Padding padding;
    Rect expected;
  };
  const Case cases[] = {
      {{10, 5, 20, 8}, {1, 1, 1, 1}, {11, 6, 18, 6}},
      {{10, 5, 20, 8}, {.left = 3, .top = 2}, {13, 7, 17, 6}},
      {{10, 5, 4, 2}, {3, 3, 1, 1}, {13, 6, 0, 0}},
      {{10, 5, 4, 2}, {.left = 9, .right = 9}, {14, 5, 0, 2}},  // origin stops at the far edge
      {{65530, 0, 5, 1}, {65535, 0, 0, 0}, {65535, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.area));
    const Rect inner = c.area.inner(c.padding);
    EXPECT_EQ(inner, c.expected);
    // Whatever the padding, the inner rect must lie within the original area.
    EXPECT_EQ(inner.intersection(c.area), inner);
  }
}

TEST(Rect, SizeOfTheLargestArea) {
  const Rect whole{0, 0, 65535, 65535};
  // The product exceeds 16 bits, so area must be computed in a wider type.
  EXPECT_EQ(whole.area(), 65535u * 65535u);
  EXPECT_TRUE(whole.contains({65534, 65534}));
  // The right edge is exclusive, so x = 65535 lies outside a rect starting at 0 with width 65535.
  EXPECT_FALSE(whole.contains({65535, 0}));
  // An origin at 65535 leaves no room, since edges past 65535 count as lying at 65535.
  EXPECT_TRUE((Rect{65535, 0, 10, 10}).is_empty());
}

}  // namespace
}  // namespace inkra::tui
