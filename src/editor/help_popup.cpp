/*
 * Renders the keyboard-shortcut help as a centred, bordered popup. Each entry of a fixed key/text
 * table becomes one styled line. The popup area is cleared first, and then a Paragraph draws the
 * lines inside a titled block with padding. The App record is not read, so the table alone decides
 * what is shown.
 */
#include "editor/help_popup.h"

#include <string>
#include <string_view>
#include <vector>

#include "tui/block.h"
#include "tui/clear.h"
#include "tui/paragraph.h"
#include "ui/format.h"
#include "ui/palette.h"
#include "ui/popup_rect.h"

namespace inkra::editor {
namespace {

// Columns the key of a shortcut line takes, blanks after it included.
constexpr std::size_t KEY_COLUMNS = 12;

// A row of the help table. An empty key makes the text a whole muted line, used for section
// headings and blank separators.
struct Shortcut {
  std::string_view key;  // empty for a section line or a blank line
  std::string_view text;
};

// The table's order is the display order, top to bottom.
constexpr Shortcut EDITOR_SHORTCUTS[] = {
    {"",
     "\u2500\u2500 Editing \u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500"
     "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500"},
    {"Ctrl+U", "Undo"},
    {"Ctrl+R", "Redo"},
    {"Ctrl+K", "Delete to end of line"},
    {"Ctrl+Y", "Paste deleted text"},
    {"Ctrl+A", "Go to start of line"},
    {"Ctrl+E", "Go to end of line"},
    {"Alt+F", "Move forward one word"},
    {"Alt+B", "Move back one word"},
    {"", ""},
    {"",
     "\u2500\u2500 Actions \u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500"
     "\u2500\u2500\u2500\u2500\u2500\u2500\u2500"},
    {"F1", "Edit title, slug, tags"},
    {"F2", "Save"},
    {"Ctrl+F", "Search in text"},
    {"F5", "Refresh from server"},
    {"F6", "Publish / Unpublish"},
    {"Esc", "Back to post list"},
    {"F12", "This help"},
};

// The key is fitted to KEY_COLUMNS, so every description starts in the same column whatever the
// key's length.
tui::Line shortcut_line(const Shortcut& shortcut) {
  if (shortcut.key.empty()) {
    return tui::Line(tui::Span(std::string(shortcut.text), {.fg = ui::MUTED}));
  }
  return tui::Line({tui::Span(ui::fit_to_width(shortcut.key, KEY_COLUMNS), {.fg = ui::ACCENT}),
                    tui::Span(std::string(shortcut.text), {.fg = ui::FG_DIM})});
}

}  // namespace

void draw_help(tui::Frame& frame, tui::Rect area, const state::App&) {
  // Asks for a popup of 52 by 22 cells centred in the whole area.
  const tui::Rect popup = ui::editor_centered_rect(52, 22, area);
  // Clearing first keeps editor cells from showing through wherever the paragraph writes nothing.
  frame.render_widget(tui::Clear{}, popup);
  std::vector<tui::Line> lines;
  for (const Shortcut& shortcut : EDITOR_SHORTCUTS) lines.push_back(shortcut_line(shortcut));
  frame.render_widget(
      tui::Paragraph{
          .lines = std::move(lines),
          .block = tui::Block{.borders = tui::Borders::All,
                              .title = tui::Line(
                                  tui::Span(" Keyboard Shortcuts ",
                                            {.fg = ui::FG, .modifiers = tui::Modifier::Bold})),
                              .title_alignment = tui::Alignment::Center,
                              .border_style = {.fg = ui::BORDER},
                              .style = {.bg = ui::BG},
                              .padding = {.left = 2, .right = 2, .top = 1, .bottom = 1}}},
      popup);
}

}  // namespace inkra::editor
