#pragma once

#include <optional>
#include <string_view>

#include "tui/frame.h"
#include "tui/rect.h"

// Messages standing alone in the middle of an area: empty lists, waiting states.
namespace inkra::ui {

// Draws a blank row, `icon` (muted), a blank row, `text` and the optional `sub` line
// (muted), all centred; vertically centred when the area has room, else from its top.
void draw_centered_message(tui::Frame& frame, tui::Rect area, std::string_view icon,
                           std::string_view text, std::optional<std::string_view> sub);

// Draws the centred message of an empty list: the empty-state icon, `text` and `sub`.
void draw_empty_state(tui::Frame& frame, tui::Rect area, std::string_view text,
                      std::string_view sub);

}  // namespace inkra::ui
