#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"

namespace inkra::ui {

// Draws the bordered " Views over time " chart of `app.stats` over `area`: one column of
// eighth blocks per day (days sampled evenly when they outnumber the columns) above a row
// of date labels, or "No data available" without days; any size of area.
void draw_views_chart(tui::Frame& frame, const state::App& app, tui::Rect area);

}  // namespace inkra::ui
