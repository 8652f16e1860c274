/*
 * Builds the editor's status bar as left and right span lists and hands both to draw_key_hint_row.
 * The left list holds the function keys, and F6's label follows the post's published state. The
 * right list shows the modified mark, the word count and the cursor position, all taken from
 * App.text_area.
 */
#include "editor/status_bar.h"

#include <string>
#include <utility>
#include <vector>

#include "textarea/cursor.h"
#include "ui/key_hints.h"
#include "ui/palette.h"

namespace inkra::editor {

void draw_editor_status_bar(tui::Frame& frame, tui::Rect area, const state::App& app) {
  std::vector<tui::Span> left;
  ui::push_key_hint(left, "F1", "Info");
  ui::push_key_hint(left, "F2", "Save");
  ui::push_key_hint(left, "^F", "Search");
  if (app.current_post) {
    ui::push_key_hint(left, "F6", api::is_published(*app.current_post) ? "Unpublish" : "Publish");
  }
  ui::push_key_hint(left, "F12", "Help");

  const tui::Style muted{.fg = ui::MUTED, .bg = ui::BG};
  const textarea::Cursor cursor = app.text_area.cursor();
  std::vector<tui::Span> right;
  if (app.modified) right.emplace_back("modified ", tui::Style{.fg = ui::ORANGE, .bg = ui::BG});
  right.emplace_back(std::to_string(app.text_area.word_count()) + " words  ", muted);
  right.emplace_back(
      "Ln " + std::to_string(cursor.row + 1) + ", Col " + std::to_string(cursor.column + 1) + "  ",
      muted);
  ui::push_key_hint(right, "Esc", "Back");
  ui::draw_key_hint_row(frame, area, std::move(left), std::move(right));
}

}  // namespace inkra::editor
