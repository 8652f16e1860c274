#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "editor/editor_render.h"
#include "support/buffer_assertions.h"
#include "tui/key.h"

// The editor's cursor on the text it stands in: drawn over the glyph that holds the
// character it is at, however many characters and cells that glyph has, and followed by
// the horizontal scroll the same way.
namespace inkra::editor {
namespace {

using fixtures::draw;
using fixtures::editor_app;

constexpr std::uint16_t TEXT_ROW = 3;
constexpr std::uint16_t MARGIN = 2;
const std::string FAMILY = "\U0001F469\u200D\U0001F469\u200D\U0001F467";

void press(state::App& app, tui::KeyKind kind) {
  app.text_area.input({.code = tui::KeyCode::of(kind)});
}

// The cells of the text row drawn reversed, as the first and the one after the last.
std::pair<std::size_t, std::size_t> reversed_cells(const tui::Buffer& buffer) {
  std::size_t first = 0;
  std::size_t past = 0;
  for (std::uint16_t x = 0; x < buffer.area().width; ++x) {
    if (!has(buffer.cell({x, TEXT_ROW})->style.modifiers, tui::Modifier::Reversed)) continue;
    if (past == 0) first = x;
    past = x + 1u;
  }
  return {first, past};
}

TEST(EditorText, TheCursorCoversTheGlyphOfTheCharacterItIsAt) {
  struct Glyph {
    std::string_view text;
    std::size_t cells;
  };
  struct Case {
    const char* name;
    // The glyphs between an "A" and a "B end", each as the program lays it out.
    std::vector<Glyph> glyphs;
  };
  const Case cases[] = {
      {"skin-tone pair", {{"\U0001F44D\U0001F3FD", 2}}},
      {"flag", {{"\U0001F1E9\U0001F1EA", 2}}},
      {"lone regional indicator", {{"\U0001F1E9", 1}}},
      {"flag, then a lone indicator", {{"\U0001F1E9\U0001F1EA", 2}, {"\U0001F1EB", 1}}},
      {"keycap", {{"1\uFE0F\u20E3", 2}}},
      {"VS16", {{"\u2764\uFE0F", 2}}},
      {"ZWJ family", {{FAMILY, 2}}},
      {"dangling ZWJ", {{"\U0001F468\u200D", 2}}},
      {"soft hyphen", {{"\u00AD", 1}}},
      {"line separator", {{"\u2028", 1}}},
      {"jamo vowel and final", {{"\u1100", 2}, {"\u1161", 1}, {"\u11A8", 1}}},
      {"combining mark", {{"e\u0301", 1}}},
      {"wide CJK", {{"\u4E16", 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string line = "A";
    // The cells each character's cursor covers, from the line's start to its end.
    std::vector<std::pair<std::size_t, std::size_t>> covered{{0, 1}};
    std::size_t cells = 1;
    for (const Glyph& glyph : c.glyphs) {
      line += glyph.text;
      for (std::size_t i = 0; i < utf8::char_count(glyph.text); ++i) {
        covered.emplace_back(cells, cells + glyph.cells);
      }
      cells += glyph.cells;
    }
    const auto b_cell = static_cast<std::uint16_t>(MARGIN + cells);
    line += "B end";
    // Its five characters, then the place after the line's end.
    for (int i = 0; i <= 5; ++i, ++cells) covered.emplace_back(cells, cells + 1);

    state::App app = editor_app({line}, "T", "draft");
    for (std::size_t column = 0; column < covered.size(); ++column) {
      const tui::Buffer buffer = draw(app, 30, 6).buffer;
      EXPECT_EQ(buffer.cell({b_cell, TEXT_ROW})->symbol, "B");
      const auto [first, past] = covered[column];
      EXPECT_EQ(reversed_cells(buffer), std::make_pair(first + MARGIN, past + MARGIN))
          << "column " << column;
      press(app, tui::KeyKind::Right);
    }
  }
}

TEST(EditorText, TheViewScrollsByGlyphsThroughALongLineOfFamilies) {
  std::string line;
  for (int i = 0; i < 40; ++i) line += FAMILY;
  line += " end";
  state::App app = editor_app({line}, "T", "draft");
  press(app, tui::KeyKind::End);
  // 26 cells of text: 84 cells of line and the cursor after it, the family cut at the
  // left edge shown as a blank.
  tui::Buffer buffer = draw(app, 30, 6).buffer;
  std::string tail = "   ";
  for (int i = 0; i < 10; ++i) tail += FAMILY;
  EXPECT_EQ(test::row_text(buffer, TEXT_ROW), tail + " end   ");
  EXPECT_EQ(reversed_cells(buffer), std::make_pair(std::size_t{27}, std::size_t{28}));

  // Back over " end", then through every character of the families: the cursor stays
  // on the family it is in, and that family in view.
  for (int i = 0; i < 4; ++i) press(app, tui::KeyKind::Left);
  for (std::size_t column = 40 * 5; column-- > 0;) {
    press(app, tui::KeyKind::Left);
    buffer = draw(app, 30, 6).buffer;
    const std::size_t left = app.text_area.scroll().left_column;
    const std::size_t cell = 2 * (column / 5);
    ASSERT_GE(cell, left) << "column " << column;
    ASSERT_LE(cell + 2, left + 26) << "column " << column;
    const auto x = static_cast<std::uint16_t>(MARGIN + cell - left);
    EXPECT_EQ(buffer.cell({x, TEXT_ROW})->symbol, FAMILY) << "column " << column;
    ASSERT_EQ(reversed_cells(buffer), std::make_pair(std::size_t{x}, x + std::size_t{2}))
        << "column " << column;
  }
  EXPECT_EQ(app.text_area.scroll().left_column, 0u);
}

}  // namespace
}  // namespace inkra::editor
