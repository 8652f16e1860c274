#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"

namespace inkra::ui {

// Draws the Tags tab into its content `area`: the title with the count and one row per
// tag from the first (no scrolling) with `app.selected_tag` marked; the empty state
// when there are no tags.
void draw_tags_list(tui::Frame& frame, tui::Rect area, const state::App& app);

}  // namespace inkra::ui
