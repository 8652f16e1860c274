/*
 * Draws the Post Info form: a popup sized from the frame width, cleared and framed, then split
 * into four four-row field slots and a hint row. Each field shows a muted label, a bordered box
 * under it, and inside the box the value or a muted placeholder. App.post_field picks the field
 * that gets the accent border and the terminal cursor.
 */
#include "editor/post_info_popup.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/overlay_hints.h"
#include "tui/block.h"
#include "tui/clear.h"
#include "tui/display_width.h"
#include "tui/layout.h"
#include "ui/palette.h"
#include "ui/popup_rect.h"
#include "ui/service_text.h"
#include "ui/symbols.h"
#include "ui/text_line.h"

namespace inkra::editor {
namespace {

// Borders and top padding leave 17 inner rows: four fields of 4 rows take 16, and 1 row is left
// for the hints.
constexpr std::uint16_t POPUP_HEIGHT = 20;
constexpr std::uint16_t POPUP_MAX_WIDTH = 70;

// Holds a reference to an App string, so a Field must not outlive the App it was built from.
struct Field {
  std::string_view label;
  const std::string& text;
};

void draw_field(tui::Frame& frame, tui::Rect part, const Field& field, bool focused) {
  ui::draw_line(frame, part, tui::Line(tui::Span(std::string(field.label), {.fg = ui::MUTED})));
  // The box covers rows y+1 to y+3. Intersecting it with the slot clips it when the slot is
  // shorter than 4 rows.
  const tui::Rect box =
      tui::Rect{part.x, static_cast<std::uint16_t>(part.y + 1), part.width, 3}.intersection(part);
  frame.render_widget(tui::Block{.borders = tui::Borders::All,
                                 .border_style = {.fg = focused ? ui::ACCENT : ui::BORDER},
                                 .style = {.bg = ui::BG_PANEL}},
                      box);
  // Width minus the two borders. Taking the max first makes a width of 0 or 1 give 0 instead of
  // wrapping around.
  const auto inner_width = static_cast<std::uint16_t>(std::max(part.width, std::uint16_t{2}) - 2);
  const tui::Rect value = tui::Rect{static_cast<std::uint16_t>(part.x + 1),
                                    static_cast<std::uint16_t>(part.y + 2), inner_width, 1}
                              .intersection(part);
  // The value row is empty when the slot lacks a third row or the inner width is 0.
  if (value.is_empty()) return;
  const std::string shown = ui::service_text(field.text, inner_width);
  // A focused field shows its text even when it is empty, so the cursor sits at the box's first
  // column. An unfocused empty field shows NO_VALUE instead.
  if (focused || !field.text.empty()) {
    ui::draw_line(frame, value, tui::Line(tui::Span(shown, {.fg = ui::FG})));
  } else {
    ui::draw_line(frame, value, tui::Line(tui::Span(std::string(ui::NO_VALUE), {.fg = ui::MUTED})));
  }
  const std::size_t text_width = tui::display_width(shown);
  // The cursor is placed only when a free cell remains after the text. With an inner width of 20
  // and text 20 columns wide, no cursor is set.
  if (focused && text_width < inner_width) {
    frame.set_cursor_position({static_cast<std::uint16_t>(value.x + text_width), value.y});
  }
}

tui::Line hint_line() {
  return tui::Line({hint_key(" Tab "), hint_label(" Next  "), hint_key(" Enter "),
                    hint_label(" Done  "), hint_closing_key(" Esc "), hint_label(" Cancel ")});
}

}  // namespace

void draw_post_info(tui::Frame& frame, tui::Rect area, const state::App& app) {
  // The popup takes three fifths of the width, capped at 70: 100 columns give 60 and 200 give 70.
  // The product is computed in 32 bits so 3 × width cannot overflow.
  const auto width =
      static_cast<std::uint16_t>(std::min<std::uint32_t>(3u * area.width / 5u, POPUP_MAX_WIDTH));
  const tui::Rect popup = ui::editor_centered_rect(width, POPUP_HEIGHT, area);
  frame.render_widget(tui::Clear{}, popup);
  const tui::Block block{.borders = tui::Borders::All,
                         .title = tui::Line(tui::Span(
                             " Post Info ", {.fg = ui::FG, .modifiers = tui::Modifier::Bold})),
                         .title_alignment = tui::Alignment::Center,
                         .border_style = {.fg = ui::BORDER},
                         .style = {.bg = ui::BG},
                         .padding = {.left = 2, .right = 2, .top = 1, .bottom = 0}};
  frame.render_widget(block, popup);
  const std::vector<tui::Rect> parts =
      tui::Layout::vertical(
          {tui::Length(4), tui::Length(4), tui::Length(4), tui::Length(4), tui::Min(1)})
          .split(block.inner(popup));
  // The order here matches parts[0..3] and the index App.post_field is compared against.
  const std::array<Field, state::POST_INFO_FIELDS> fields = {{{"TITLE", app.post_title},
                                                              {"SLUG", app.post_slug},
                                                              {"EXCERPT", app.post_excerpt},
                                                              {"TAGS", app.post_tags}}};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    draw_field(frame, parts[i], fields[i], app.post_field == i);
  }
  // parts[4] is the Min(1) remainder below the four field slots.
  ui::draw_line(frame, parts[4], hint_line(), tui::Alignment::Center);
}

}  // namespace inkra::editor
