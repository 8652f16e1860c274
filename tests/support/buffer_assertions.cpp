/*
 * Implements the buffer checks: cell text is read row by row, with continuation cells skipped so a
 * wide character counts once, and compared with expected rows, while style checks look at single
 * cells or whole areas. Every failure goes through report as a non-fatal GoogleTest failure at the
 * caller's CallSite, so later checks in the same test still run. Row mismatches name the first
 * differing display column, draw a caret under it and end with the actual rows as a pasteable
 * list.
 */
#include "support/buffer_assertions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "tui/display_width.h"

namespace inkra::test {
namespace {

std::string hex(tui::Color c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

// An unset color reads "none", so it is told apart from black.
std::string describe(const std::optional<tui::Color>& color) {
  return color ? hex(*color) : "none";
}

std::string position_text(tui::Position at) {
  return "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
}

// ADD_FAILURE_AT files a non-fatal failure at the caller's file and line, so the test goes on
// after it.
void report(CallSite where, const std::string& message) {
  ADD_FAILURE_AT(where.file, where.line) << message;
}

// The rows as a C++ list, so a new or changed expectation can be pasted from it.
std::string pasteable(const std::vector<std::string>& rows) {
  std::string out = "{\n";
  for (const std::string& row : rows) out += "    \"" + row + "\",\n";
  return out + "}";
}

// The cells' display columns before the first byte where the texts differ.
std::size_t first_difference_column(const std::string& expected, const std::string& actual) {
  // For expected "aé" and actual "aè" the bytes first differ at index 2, inside the accented
  // letter; stepping back over UTF-8 continuation bytes lands on index 1, so the column is the
  // width of "a", 1, and never falls inside a character.
  std::size_t i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
  while (i > 0 && (static_cast<unsigned char>(actual[i]) & 0xC0u) == 0x80u) --i;
  return tui::display_width(std::string_view(actual).substr(0, i));
}

// Reports, then returns null, when the position lies outside the buffer; callers then skip their
// own check.
const tui::Cell* cell_or_report(const tui::Buffer& buffer, tui::Position at, CallSite where) {
  const tui::Cell* cell = buffer.cell(at);
  if (cell == nullptr) report(where, "cell " + position_text(at) + " lies outside the buffer");
  return cell;
}

}  // namespace

// A row outside the buffer yields an empty text, since every lookup then returns null.
std::string row_text(const tui::Buffer& buffer, std::uint16_t y) {
  std::string text;
  const tui::Rect area = buffer.area();
  for (std::uint16_t x = area.x; x < area.right(); ++x) {
    const tui::Cell* cell = buffer.cell({x, y});
    if (cell != nullptr && !cell->is_continuation()) text += cell->symbol;
  }
  return text;
}

std::vector<std::string> area_lines(const tui::Buffer& buffer, tui::Rect area) {
  // Cutting the area to the buffer first keeps every lookup below inside it, which is why those
  // cells are not checked for null.
  const tui::Rect covered = area.intersection(buffer.area());
  std::vector<std::string> rows;
  for (std::uint16_t y = covered.y; y < covered.bottom(); ++y) {
    std::string text;
    for (std::uint16_t x = covered.x; x < covered.right(); ++x) {
      const tui::Cell* cell = buffer.cell({x, y});
      if (!cell->is_continuation()) text += cell->symbol;
    }
    rows.push_back(std::move(text));
  }
  return rows;
}

std::vector<std::string> buffer_lines(const tui::Buffer& buffer) {
  return area_lines(buffer, buffer.area());
}

void expect_lines(const tui::Buffer& buffer, const std::vector<std::string>& expected,
                  CallSite where) {
  expect_lines(buffer, buffer.area(), expected, where);
}

void expect_lines(const tui::Buffer& buffer, tui::Rect area,
                  const std::vector<std::string>& expected, CallSite where) {
  const std::vector<std::string> actual = area_lines(buffer, area);
  if (actual == expected) return;
  std::ostringstream message;
  if (actual.size() != expected.size()) {
    message << "expected " << expected.size() << " rows, the area has " << actual.size() << "\n";
  }
  // Only rows present in both lists are compared; surplus rows show in the count line and the
  // pasted list.
  const std::size_t rows = std::min(actual.size(), expected.size());
  for (std::size_t row = 0; row < rows; ++row) {
    if (actual[row] == expected[row]) continue;
    const std::size_t column = first_difference_column(expected[row], actual[row]);
    // The caret is indented by the 12 characters of the "  expected" prefix and its quote, plus
    // the column, so it sits under the first differing character.
    message << "row " << row << " differs at column " << column << ":\n"
            << "  expected \"" << expected[row] << "\"\n"
            << "  actual   \"" << actual[row] << "\"\n"
            << std::string(12 + column, ' ') << "^\n";
  }
  // The actual rows always close the message so the expectation can be replaced by copying them.
  message << "actual rows:\n" << pasteable(actual);
  report(where, message.str());
}

void expect_style_at(const tui::Buffer& buffer, tui::Position at, const tui::Style& expected,
                     CallSite where) {
  const tui::Cell* cell = cell_or_report(buffer, at, where);
  // A null cell was already reported by cell_or_report.
  if (cell == nullptr || cell->style == expected) return;
  report(where, "style at " + position_text(at) + " (\"" + cell->symbol + "\"):\n  expected " +
                    describe(expected) + "\n  actual   " + describe(cell->style));
}

void expect_style_in(const tui::Buffer& buffer, tui::Rect area, const tui::Style& expected,
                     CallSite where) {
  const tui::Rect covered = area.intersection(buffer.area());
  // An area reaching past the buffer is one failure rather than a partial check.
  if (covered != area) {
    report(where, "the area reaches outside the buffer");
    return;
  }
  for (std::uint16_t y = covered.y; y < covered.bottom(); ++y) {
    for (std::uint16_t x = covered.x; x < covered.right(); ++x) {
      const tui::Cell* cell = buffer.cell({x, y});
      if (cell->style == expected) continue;
      report(where, "first cell of the area with another style: " + position_text({x, y}) + " (\"" +
                        cell->symbol + "\")\n  expected " + describe(expected) + "\n  actual   " +
                        describe(cell->style));
      // Stops at the first mismatch, so a wrongly styled area gives one failure instead of one per
      // cell.
      return;
    }
  }
}

void expect_fg_at(const tui::Buffer& buffer, tui::Position at, std::optional<tui::Color> expected,
                  CallSite where) {
  const tui::Cell* cell = cell_or_report(buffer, at, where);
  if (cell == nullptr || cell->style.fg == expected) return;
  report(where, "foreground at " + position_text(at) + " (\"" + cell->symbol + "\"): expected " +
                    describe(expected) + ", actual " + describe(cell->style.fg));
}

void expect_bg_at(const tui::Buffer& buffer, tui::Position at, std::optional<tui::Color> expected,
                  CallSite where) {
  const tui::Cell* cell = cell_or_report(buffer, at, where);
  if (cell == nullptr || cell->style.bg == expected) return;
  report(where, "background at " + position_text(at) + " (\"" + cell->symbol + "\"): expected " +
                    describe(expected) + ", actual " + describe(cell->style.bg));
}

// Modifiers are named in the fixed order bold, italic, reversed.
std::string describe(const tui::Style& style) {
  std::string text = "fg " + describe(style.fg) + ", bg " + describe(style.bg);
  if (has(style.modifiers, tui::Modifier::Bold)) text += ", bold";
  if (has(style.modifiers, tui::Modifier::Italic)) text += ", italic";
  if (has(style.modifiers, tui::Modifier::Reversed)) text += ", reversed";
  return text;
}

}  // namespace inkra::test

namespace inkra::tui {

// GoogleTest finds these by argument-dependent lookup, so they must live in the namespace of the
// printed types.
void PrintTo(const Color& color, std::ostream* out) {
  *out << test::hex(color);
}

void PrintTo(const Style& style, std::ostream* out) {
  *out << test::describe(style);
}

void PrintTo(const Rect& rect, std::ostream* out) {
  *out << "Rect{" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << "}";
}

void PrintTo(const Position& position, std::ostream* out) {
  *out << test::position_text(position);
}

}  // namespace inkra::tui
