/*
 * Styles the overlay key hints. Keys sit on the rule colour, with acting keys in the accent colour
 * and closing keys muted; labels are muted on the background.
 */
#include "editor/overlay_hints.h"

#include <utility>

#include "ui/palette.h"

namespace inkra::editor {

tui::Span hint_key(std::string text) {
  return {std::move(text), {.fg = ui::ACCENT, .bg = ui::BORDER}};
}

tui::Span hint_closing_key(std::string text) {
  return {std::move(text), {.fg = ui::MUTED, .bg = ui::BORDER}};
}

tui::Span hint_label(std::string text) {
  return {std::move(text), {.fg = ui::MUTED, .bg = ui::BG}};
}

}  // namespace inkra::editor
