/*
 * Draws a bordered input box: a Block with a title and side padding wraps a one-line Paragraph
 * holding either the value or a row of bullets, plus a cursor bar when the field is focused.
 */
#include "ui/input_field.h"

#include <string>

#include "tui/block.h"
#include "tui/paragraph.h"
#include "ui/palette.h"
#include "ui/symbols.h"

namespace inkra::ui {
namespace {

// Bullets count bytes, not characters: the length the field shows is the stored one.
std::string shown_text(std::string_view value, bool focused, bool masked) {
  std::string text;
  if (masked) {
    // The reserve counts the cursor bar even when the field is unfocused; it only sizes the
    // buffer.
    text.reserve(value.size() * BULLET.size() + CURSOR_BAR.size());
    for (std::size_t i = 0; i < value.size(); ++i) text += BULLET;
  } else {
    text = value;
  }
  if (focused) text += CURSOR_BAR;
  return text;
}

}  // namespace

void draw_input_field(tui::Frame& frame, std::string_view title, std::string_view value,
                      bool focused, bool masked, tui::Rect area) {
  // An unfocused field gets a border in the rule colour and a muted title, so only the focused box
  // stands out.
  const tui::Color accent = focused ? ACCENT : BORDER;
  const tui::Block box{.borders = tui::Borders::All,
                       .title = tui::Line(tui::Span(std::string(title))),
                       .title_style = {.fg = focused ? ACCENT : MUTED},
                       .border_style = {.fg = accent},
                       .style = {.fg = FG_DIM, .bg = BG_PANEL},
                       .padding = {.left = 1, .right = 1}};
  frame.render_widget(
      tui::Paragraph{.lines = {tui::Line(tui::Span(shown_text(value, focused, masked)))},
                     .block = box},
      area);
}

}  // namespace inkra::ui
