#pragma once

#include <optional>
#include <string_view>

#include "tui/frame.h"
#include "tui/rect.h"

namespace inkra::ui {

// Draws one bordered number card over `area`: `label` (muted), `value` (bold) and, when
// given, the `sub` line (muted), one row each inside the border; any size of area.
void draw_stat_card(tui::Frame& frame, std::string_view label, std::string_view value,
                    std::optional<std::string_view> sub, tui::Rect area);

}  // namespace inkra::ui
