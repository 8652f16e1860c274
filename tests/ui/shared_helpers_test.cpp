/*
 * Tests the shared drawing helpers: the centred popup rectangles, the bordered input field,
 * key-hint spans and the row that places them, and the centred icon-and-message block. Each is
 * drawn through a tui::Frame into a small buffer, or called directly for the rectangles, and
 * checked row by row or by the style of chosen cells.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/buffer_assertions.h"
#include "tui/display_width.h"
#include "tui/frame.h"
#include "ui/centered_message.h"
#include "ui/input_field.h"
#include "ui/key_hints.h"
#include "ui/palette.h"
#include "ui/popup_rect.h"

namespace inkra::ui {
namespace {

using test::expect_lines;
using test::expect_style_at;
using test::expect_style_in;

// The styles push_key_hint is expected to give a key and its label.
constexpr tui::Style KEY{.fg = ACCENT, .bg = BORDER};
constexpr tui::Style LABEL{.fg = FG_DIM, .bg = BG};

TEST(CenteredRect, TakesTheMiddleHalfAndStaysInsideTheArea) {
  struct Case {
    std::uint16_t height;
    tui::Rect area;
    tui::Rect expected;
  };
  // The popup takes half the area's width, centred, with the requested height clipped to the area.
  // For area {10, 4, 41, 13} and height 8: width 41 / 2 = 20, x = 10 + 21 / 2 = 20, and the 5
  // spare rows put 3 above, so y = 7. An empty area gives an empty rectangle.
  const std::vector<Case> cases = {
      // The odd row left over goes above the popup.
      {5, {0, 0, 80, 24}, {20, 10, 40, 5}},
      {14, {0, 0, 80, 24}, {20, 5, 40, 14}},
      // Taller than the console: clipped to it, never past its bottom.
      {14, {0, 0, 80, 10}, {20, 0, 40, 10}},
      {8, {10, 4, 41, 13}, {20, 7, 20, 8}},
      {3, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.area));
    EXPECT_EQ(centered_rect(c.height, c.area), c.expected);
  }
}

TEST(EditorCenteredRect, CentresAFixedSizeAndShrinksToTheArea) {
  struct Case {
    std::uint16_t width;
    std::uint16_t height;
    tui::Rect area;
    tui::Rect expected;
  };
  // The size stays fixed and the leftover is split, with any odd column or row going before the
  // box. For 48 x 20 in 81 x 25: 33 spare columns give x = 17 and 5 spare rows give y = 3. An area
  // smaller than the size is returned whole.
  const std::vector<Case> cases = {
      {52, 22, {0, 0, 120, 40}, {34, 9, 52, 22}},
      {48, 20, {0, 0, 81, 25}, {17, 3, 48, 20}},
      {52, 22, {0, 0, 30, 10}, {0, 0, 30, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.area));
    EXPECT_EQ(editor_centered_rect(c.width, c.height, c.area), c.expected);
  }
}

// A 14 x 3 field leaves 12 columns between the side borders.
tui::Buffer draw_field(std::string_view value, bool focused, bool masked) {
  tui::Buffer buffer({0, 0, 14, 3});
  tui::Frame frame(buffer);
  draw_input_field(frame, " Key ", value, focused, masked, buffer.area());
  return buffer;
}

TEST(InputField, ShowsTheValueMaskedByBytesAndTheCursorWhenFocused) {
  struct Case {
    const char* name;
    std::string value;
    bool focused;
    bool masked;
    std::string shown;
  };
  // Masking counts bytes, so the two-byte "é" and the digit give three bullets. The ▏ cursor
  // follows the value only when focused. A 16-character value is cut to its first 10.
  const std::vector<Case> cases = {
      {"focused empty", "", true, false, "▏"},
      {"unfocused empty", "", false, false, ""},
      {"plain", "ab c", false, false, "ab c"},
      {"two-byte character and a digit", "é1", false, true, "•••"},
      {"masked and focused", "ab", true, true, "••▏"},
      {"empty masked and focused", "", true, true, "▏"},
      {"cut at the inner width", "abcdefghijklmnop", false, false, "abcdefghij"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string middle = "│ " + c.shown;
    // The middle row is the border, one blank, the shown text, blanks filling the 11 columns after
    // that blank, then the border. "ab c" takes 4 of them, leaving 7 blanks.
    middle += std::string(12 - 1 - tui::display_width(c.shown), ' ') + "│";
    expect_lines(draw_field(c.value, c.focused, c.masked),
                 {"┌ Key ───────┐", middle, "└────────────┘"});
  }
}

TEST(InputField, FocusLightsTheBorderAndTitle) {
  for (bool focused : {false, true}) {
    SCOPED_TRACE(focused);
    const tui::Buffer buffer = draw_field("x", focused, false);
    const tui::Color border = focused ? ACCENT : BORDER;
    // Focus colours both the border and the " Key " title (columns 1 to 5) in ACCENT. Unfocused,
    // the border is BORDER and the title MUTED. The value row stays FG_DIM either way, all on
    // BG_PANEL.
    expect_style_at(buffer, {0, 0}, {.fg = border, .bg = BG_PANEL});
    expect_style_in(buffer, {1, 0, 5, 1}, {.fg = focused ? ACCENT : MUTED, .bg = BG_PANEL});
    expect_style_at(buffer, {13, 1}, {.fg = border, .bg = BG_PANEL});
    expect_style_in(buffer, {1, 1, 12, 1}, {.fg = FG_DIM, .bg = BG_PANEL});
  }
}

TEST(KeyHint, AppendsTheKeyAndTheLabelWithBlanksAround) {
  std::vector<tui::Span> spans;
  // Each call appends two spans in order: the key, then its label, each padded with one blank on
  // both sides.
  push_key_hint(spans, "F2", "New");
  push_key_hint(spans, "q", "Quit");
  EXPECT_EQ(spans, (std::vector<tui::Span>{
                       {" F2 ", KEY}, {" New ", LABEL}, {" q ", KEY}, {" Quit ", LABEL}}));
}

tui::Buffer draw_row(std::uint16_t width) {
  tui::Buffer buffer({0, 0, width, 1});
  tui::Frame frame(buffer);
  draw_key_hint_row(frame, buffer.area(), {tui::Span("LEFTLIST")}, {tui::Span("RIGHT")});
  return buffer;
}

// The right list (R = 5) needs R + 2 columns; the left list gets w − R − 3.
TEST(KeyHintRow, PlacesTheRightListAtTheEdgeOnlyWhenItFits) {
  struct Case {
    std::uint16_t width;
    std::string row;
  };
  // At width 11 the right list takes 7 columns and the left list gets 11 − 5 − 3 = 3, so
  // "LEFTLIST" shows as "LEF". At 20 the left list gets 12 and is padded out to the right list.
  const std::vector<Case> cases = {
      {20, " LEFTLIST     RIGHT "},
      {11, " LEF RIGHT "},
      {9, " L RIGHT "},  // R + 4: one column left for the left list
      {8, "  RIGHT "},   // R + 3: no room at all for the left list
      {7, " RIGHT "},    // R + 2: the right list still fits
      {6, "      "},     // R + 1: no right list
      {0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // A zero-width buffer has no rows to compare, so the test only checks that it holds no cells.
    if (c.width == 0) {
      EXPECT_TRUE(draw_row(0).cells().empty());
      continue;
    }
    expect_lines(draw_row(c.width), {c.row});
  }
}

TEST(KeyHintRow, FillsTheRowWithTheBarBackground) {
  const tui::Buffer buffer = draw_row(20);
  expect_style_in(buffer, {0, 0, 20, 1}, {.bg = BG});
}

TEST(CenteredMessage, CentresItsLinesVerticallyWhenTheAreaHasRoom) {
  struct Case {
    std::uint16_t height;
    bool with_sub;
    std::vector<std::string> rows;
  };
  // The icon, a blank row, the title and the optional sub line are centred as a block. Four lines
  // in 8 rows leave 2 above, and three lines in 7 rows also leave 2. Each line is centred across
  // the 6 columns: "○" at column 2, "Gone" and "why" at column 1. In 3 rows only the icon shows,
  // on the middle row.
  const std::vector<Case> cases = {
      {8, true, {"      ", "      ", "  ○   ", "      ", " Gone ", " why  ", "      ", "      "}},
      {7, false, {"      ", "      ", "  ○   ", "      ", " Gone ", "      ", "      "}},
      {3, true, {"      ", "  ○   ", "      "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    tui::Buffer buffer({0, 0, 6, c.height});
    tui::Frame frame(buffer);
    draw_centered_message(frame, buffer.area(), "○", "Gone",
                          c.with_sub ? std::optional<std::string_view>("why") : std::nullopt);
    expect_lines(buffer, c.rows);
  }
}

}  // namespace
}  // namespace inkra::ui
