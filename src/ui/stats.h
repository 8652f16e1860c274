#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"

namespace inkra::ui {

// Draws the Stats tab's body over `area` from `app.stats` and `app.stats_period`: a
// waiting message until statistics arrive, a no-visitors message when they are all
// zero, else the period line, three number cards, the views chart and the top-posts,
// referrers and devices panels. Any size of area; a short one shrinks the lower parts.
void draw_stats(tui::Frame& frame, tui::Rect area, const state::App& app);

}  // namespace inkra::ui
