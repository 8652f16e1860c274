#pragma once

#include <cstdint>

#include "tui/rect.h"

// Where popups stand. Both results lie inside the area, smaller when it is too small.
namespace inkra::ui {

// The middle half of the area's width, `height` rows high and centred vertically.
tui::Rect centered_rect(std::uint16_t height, tui::Rect area);

// A `width` x `height` rectangle centred in the area.
tui::Rect editor_centered_rect(std::uint16_t width, std::uint16_t height, tui::Rect area);

}  // namespace inkra::ui
