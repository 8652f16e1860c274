/*
 * Paints one frame: the whole area gets the panel background, then the screen the record selects,
 * then the confirmation, blog selector and new-blog popups in that order, so a later popup covers
 * an earlier one where they overlap.
 */
#include "ui/draw_ui.h"

#include "tui/block.h"
#include "ui/dialogs.h"
#include "ui/login.h"
#include "ui/main_screen.h"
#include "ui/palette.h"
#include "ui/welcome.h"

namespace inkra::ui {

void draw_ui(tui::Frame& frame, const state::App& app, const PluggedViews& views) {
  const tui::Rect area = frame.area();
  // Painted first, so cells a screen or plugged view leaves untouched keep the panel colour.
  frame.render_widget(tui::Block{.style = {.bg = BG_PANEL}}, area);
  switch (app.screen) {
    case state::Screen::Welcome:
      draw_welcome(frame, area, app);
      break;
    case state::Screen::Login:
      draw_login(frame, area, app);
      break;
    case state::Screen::Main:
      draw_main_screen(frame, area, app);
      break;
    case state::Screen::Editor:
      if (views.editor != nullptr) views.editor(frame, area, app);
      break;
  }
  if (app.confirm) draw_confirm_dialog(frame, area, app);
  if (app.show_blog_selector) draw_blog_selector(frame, area, app);
  if (app.show_new_blog) draw_new_blog_dialog(frame, area, app);
}

}  // namespace inkra::ui
