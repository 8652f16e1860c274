#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tui/buffer.h"
#include "tui/color.h"
#include "tui/rect.h"
#include "tui/style.h"

// Checks of drawn cells for widget and screen tests: whole grids of text compared row by
// row, and the style of single cells or areas. A failure names the first differing row and
// column and prints the actual grid ready to paste into the test.
namespace inkra::test {

// Where a check was called from, so a failure points at the test's line. Filled by the
// default argument at each call; std::source_location would do it, but clang 14 cannot
// compile libstdc++'s.
struct CallSite {
  const char* file;
  int line;
};
#define INKRA_CALL_SITE                \
  ::inkra::test::CallSite {            \
    __builtin_FILE(), __builtin_LINE() \
  }

// The text of row y: the symbols of its cells left to right, a wide character once.
std::string row_text(const tui::Buffer& buffer, std::uint16_t y);

// The text of every row of `area` (the whole buffer by default), cut to the buffer.
std::vector<std::string> buffer_lines(const tui::Buffer& buffer);
std::vector<std::string> area_lines(const tui::Buffer& buffer, tui::Rect area);

// Expects the buffer's rows to read exactly `expected`, one text per row.
void expect_lines(const tui::Buffer& buffer, const std::vector<std::string>& expected,
                  CallSite where = INKRA_CALL_SITE);

// Expects the rows of `area` to read exactly `expected`, one text per row of the area.
void expect_lines(const tui::Buffer& buffer, tui::Rect area,
                  const std::vector<std::string>& expected, CallSite where = INKRA_CALL_SITE);

// Expects the cell at `at` to have exactly `expected` as its style.
void expect_style_at(const tui::Buffer& buffer, tui::Position at, const tui::Style& expected,
                     CallSite where = INKRA_CALL_SITE);

// Expects every cell of `area` to have exactly `expected` as its style.
void expect_style_in(const tui::Buffer& buffer, tui::Rect area, const tui::Style& expected,
                     CallSite where = INKRA_CALL_SITE);

// Expects the foreground of the cell at `at` to be `expected` (nullopt: unset).
void expect_fg_at(const tui::Buffer& buffer, tui::Position at, std::optional<tui::Color> expected,
                  CallSite where = INKRA_CALL_SITE);

// Expects the background of the cell at `at` to be `expected` (nullopt: unset).
void expect_bg_at(const tui::Buffer& buffer, tui::Position at, std::optional<tui::Color> expected,
                  CallSite where = INKRA_CALL_SITE);

// A style as a reader wants it in a failure: "fg #7aa2f7, bg none, bold".
std::string describe(const tui::Style& style);

}  // namespace inkra::test

// How GoogleTest prints the toolkit's values in failures.
namespace inkra::tui {
void PrintTo(const Color& color, std::ostream* out);
void PrintTo(const Style& style, std::ostream* out);
void PrintTo(const Rect& rect, std::ostream* out);
void PrintTo(const Position& position, std::ostream* out);
}  // namespace inkra::tui
