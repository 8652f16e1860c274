/*
 * Checks the editor's bottom status bar: the key hints on the left, then a modified mark, the word
 * count, the cursor's line and column and the back hint on the right. The tests move the text
 * area's cursor with key input, draw at 80 and 120 columns, and show the hints shortened at 80 and
 * the publish hint missing when no post is open.
 */
#include "editor/status_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_render.h"
#include "support/buffer_assertions.h"
#include "ui/palette.h"

namespace inkra::editor {
namespace {

using fixtures::draw;
using fixtures::editor_app;

TEST(StatusBar, ModifiedWordsAndCursorAt80And120Columns) {
  state::App app = editor_app({"one two", "three"}, "T", "draft");
  app.modified = true;
  // Down and then End put the cursor after "three", so it reads Ln 2, Col 6; the two lines hold 3
  // words.
  app.text_area.input({.code = tui::KeyCode::of(tui::KeyKind::Down)});
  app.text_area.input({.code = tui::KeyCode::of(tui::KeyKind::End)});
  const tui::Buffer narrow = draw(app, 80, 5).buffer;
  EXPECT_EQ(test::row_text(narrow, 4),
            "  F1  Info  F2  Save  ^F  Search  F6 modified 3 words  Ln 2, Col 6   Esc  Back  ");
  const tui::Buffer wide = draw(app, 120, 5).buffer;
  EXPECT_EQ(test::row_text(wide, 4),
            "  F1  Info  F2  Save  ^F  Search  F6  Publish  F12  Help                     "
            "modified 3 words  Ln 2, Col 6   Esc  Back  ");
  // "modified" starts at 77 in orange, and the word count 9 cells later at 86 is muted.
  test::expect_style_at(wide, {77, 4}, {.fg = ui::ORANGE, .bg = ui::BG});
  test::expect_style_at(wide, {86, 4}, {.fg = ui::MUTED, .bg = ui::BG});
}

TEST(StatusBar, NoPublishHintForANewPost) {
  // With no status, no post is open, so "F6 Publish" is missing, and the empty line counts 0
  // words.
  const tui::Buffer buffer = draw(editor_app({""}, "", std::nullopt), 120, 5).buffer;
  EXPECT_EQ(test::row_text(buffer, 4),
            "  F1  Info  F2  Save  ^F  Search  F12  Help                                           "
            "0 words  Ln 1, Col 1   Esc  Back  ");
}

}  // namespace
}  // namespace inkra::editor
