#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"

namespace inkra::ui {

// Draws the Posts tab into its content `area`: title, column headers, one row per post
// from the first (no scrolling) with `app.selected_post` marked, and the page line;
// the empty state when there are no posts.
void draw_post_list(tui::Frame& frame, tui::Rect area, const state::App& app);

}  // namespace inkra::ui
