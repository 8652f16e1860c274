/*
 * Builds the starting App and the text-area style every editor uses; make_app replaces the default
 * text area so the editor begins with these options.
 */
#include "app/make_app.h"

#include "ui/palette.h"

namespace inkra::app {

textarea::TextAreaOptions editor_text_area_options() {
  return textarea::TextAreaOptions{
      .text_style = {.fg = ui::FG_DIM, .bg = ui::BG_PANEL, .modifiers = tui::Modifier::None},
      .cursor_style = {.fg = std::nullopt,
                       .bg = std::nullopt,
                       .modifiers = tui::Modifier::Reversed},
      .cursor_line_style = {},
      .search_match_style = {.fg = ui::BG,
                             .bg = tui::rgb(255, 0, 124),
                             .modifiers = tui::Modifier::Bold},
  };
}

state::App make_app() {
  state::App app;
  app.text_area = textarea::TextArea(editor_text_area_options());
  return app;
}

}  // namespace inkra::app
