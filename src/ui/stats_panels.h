#pragma once

#include "state/app.h"
#include "tui/frame.h"
#include "tui/rect.h"

// The list panels under the views chart. Each draws one row per entry of its list in
// `app.stats` from the first, as many as fit (lists never scroll), or a muted line saying
// there is nothing to show; any size of area.
namespace inkra::ui {

// Draws " Top Posts ": each title, a bar scaled to the most viewed post and its views.
void draw_top_posts_panel(tui::Frame& frame, const state::App& app, tui::Rect area);

// Draws " Referrers ": each referring host and its count.
void draw_referrers_panel(tui::Frame& frame, const state::App& app, tui::Rect area);

// Draws " Devices ": each device kind, a bar of its share in a colour of its own and
// the share in percent; a share above 100 is cut at the panel's right edge.
void draw_devices_panel(tui::Frame& frame, const state::App& app, tui::Rect area);

}  // namespace inkra::ui
