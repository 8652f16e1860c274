#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"

// Popups drawn over whichever screen is shown, each half the area's width.
namespace inkra::ui {

// Draws the yes/no question of `app.confirm` (delete, publish or unpublish a post);
// draws nothing when no confirmation is pending.
void draw_confirm_dialog(tui::Frame& frame, tui::Rect area, const state::App& app);

// Draws the list of `app.blogs` (at most 12 rows) with `app.selected_blog` marked.
void draw_blog_selector(tui::Frame& frame, tui::Rect area, const state::App& app);

// Draws the New Blog popup with the name being typed and its slug.
void draw_new_blog_dialog(tui::Frame& frame, tui::Rect area, const state::App& app);

}  // namespace inkra::ui
