#pragma once

#include <cstdint>

#include "tui/frame.h"
#include "tui/rect.h"
#include "tui/span.h"

// The centred column the welcome menu and the sign-in forms are drawn in.
namespace inkra::ui {

// Fills `area` with the screen background and returns the card: 60% of the width
// (30 to 60 columns) and `height` rows, centred; the parts that do not fit are cut.
tui::Rect draw_card_background(tui::Frame& frame, tui::Rect area, std::uint16_t height);

// Draws the brand banner on the second row of `area` (the card's first 3 rows).
void draw_banner(tui::Frame& frame, tui::Rect area);

// Draws `text` centred in the first row of `area`; only the text's own cells take its
// style, the rest of the row keeps what lies beneath.
void draw_centered_span(tui::Frame& frame, tui::Rect area, tui::Span text);

}  // namespace inkra::ui
