#include "tui/layout.h"

#include <gtest/gtest.h>

#include <numeric>

#include "support/buffer_assertions.h"

namespace inkra::tui {
namespace {

std::vector<std::uint16_t> sizes(const std::vector<Rect>& parts, bool vertical) {
  std::vector<std::uint16_t> result;
  for (const Rect& r : parts) result.push_back(vertical ? r.height : r.width);
  return result;
}

// Every split's parts lie in the area, one right after the other, summing to at most it.
void expect_consecutive_inside(const std::vector<Rect>& parts, Rect area, bool vertical) {
  std::uint32_t offset = vertical ? area.y : area.x;
  for (const Rect& part : parts) {
    EXPECT_EQ(part.intersection(area), part) << ::testing::PrintToString(part);
    EXPECT_EQ(vertical ? part.y : part.x, offset);
    offset += vertical ? part.height : part.width;
  }
  EXPECT_LE(offset, vertical ? area.bottom() : area.right());
}

struct SizeCase {
  const char* name;
  std::uint16_t total;
  std::vector<Constraint> constraints;
  std::vector<std::uint16_t> sizes;
};

void expect_sizes(const std::vector<SizeCase>& cases) {
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(solve_sizes(c.total, c.constraints), c.sizes);
  }
}

TEST(Layout, SolvesTheScreensFigures) {
  expect_sizes({
      // Popups: a quarter, a half and a quarter of the width.
      {"quarters of 80", 80, {Percentage(25), Percentage(50), Percentage(25)}, {20, 40, 20}},
      // 20.25 + 40.5 + 20.25 round down to 80; the cell left over stays unused at the end.
      {"quarters of 81", 81, {Percentage(25), Percentage(50), Percentage(25)}, {20, 40, 20}},
      // A fixed height centred; the odd cell left over goes to the first Fill.
      {"centred 5 of 24", 24, {Fill(1), Length(5), Fill(1)}, {10, 5, 9}},
      {"centred 5 of 25", 25, {Fill(1), Length(5), Fill(1)}, {10, 5, 10}},
      // More asked than there is: the parts give way from the last, never exceeding.
      {"centred 14 of 10", 10, {Fill(1), Length(14), Fill(1)}, {0, 10, 0}},
      // The sign-in card: margin, card, rest.
      {"card 48 of 80", 80, {Length(16), Length(48), Min(0)}, {16, 48, 16}},
      {"card 18 of 24", 24, {Length(3), Length(18), Min(0)}, {3, 18, 3}},
      {"card 30 of 20", 20, {Length(0), Length(30), Min(0)}, {0, 20, 0}},
      // Statistics cards: 26.4 + 1 + 26.4 + 1 + 27.2 rounds down to 81 of 80, so the last
      // part gives one cell back.
      {"cards of 80",
       80,
       {Percentage(33), Length(1), Percentage(33), Length(1), Percentage(34)},
       {26, 1, 26, 1, 26}},
      {"cards of 120",
       120,
       {Percentage(33), Length(1), Percentage(33), Length(1), Percentage(34)},
       {39, 1, 39, 1, 40}},
      {"halves of 75", 75, {Percentage(50), Length(1), Percentage(50)}, {37, 1, 37}},
      // Main screen: header, body, footer; too short a console shrinks the footer first.
      {"main screen 24 rows", 24, {Length(8), Min(0), Length(1)}, {8, 15, 1}},
      {"main screen 8 rows", 8, {Length(8), Min(0), Length(1)}, {8, 0, 0}},
      {"main screen 5 rows", 5, {Length(8), Min(0), Length(1)}, {5, 0, 0}},
  });
}

TEST(Layout, SharesLeftoverSpace) {
  expect_sizes({
      {"fill by weight", 10, {Fill(1), Fill(3)}, {3, 7}},  // 2.5 and 7.5: the earlier gets 1
      {"remainders to the earliest fills", 11, {Fill(1), Fill(1), Fill(1)}, {4, 4, 3}},
      {"fill of weight 0 takes nothing", 10, {Fill(0), Fill(1)}, {0, 10}},
      {"only weight 0: space stays unused", 10, {Fill(0), Length(2)}, {0, 2}},
      {"fills before mins", 10, {Min(2), Fill(1)}, {2, 8}},
      {"mins share equally", 11, {Min(1), Length(2), Min(1)}, {5, 2, 4}},
      {"no flexible part: space stays unused", 10, {Length(3), Percentage(20)}, {3, 2}},
      {"percentage above 100 counts as 100", 10, {Percentage(250)}, {10}},
      {"nothing to split", 0, {Length(3), Min(2), Fill(1)}, {0, 0, 0}},
      {"no constraints", 10, {}, {}},
      {"huge lengths do not overflow",
       65535,
       {Length(65535), Length(65535), Min(65535)},
       {65535, 0, 0}},
  });
}

TEST(Layout, PartsAreConsecutiveInsideTheArea) {
  const Rect area{5, 3, 81, 10};
  const auto columns =
      Layout::horizontal({Percentage(25), Percentage(50), Percentage(25)}).split(area);
  EXPECT_EQ(sizes(columns, false), (std::vector<std::uint16_t>{20, 40, 20}));
  EXPECT_EQ(columns[1], (Rect{25, 3, 40, 10}));
  expect_consecutive_inside(columns, area, false);

  const auto rows = Layout::vertical({Fill(1), Length(14), Fill(1)}).split(area);
  EXPECT_EQ(sizes(rows, true), (std::vector<std::uint16_t>{0, 10, 0}));
  EXPECT_EQ(rows[1], (Rect{5, 3, 81, 10}));
  expect_consecutive_inside(rows, area, true);

  // An area reaching past the coordinate range splits only what can exist.
  const Rect edge{65530, 0, 100, 1};
  const auto clipped = Layout::horizontal({Fill(1), Fill(1)}).split(edge);
  EXPECT_EQ(sizes(clipped, false), (std::vector<std::uint16_t>{3, 2}));
  expect_consecutive_inside(clipped, edge, false);
}

}  // namespace
}  // namespace inkra::tui
