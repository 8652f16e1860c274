#pragma once

#include <string_view>

#include "tui/frame.h"
#include "tui/rect.h"

namespace inkra::ui {

// Draws a bordered one-line input titled `title` into `area` (3 rows: border, text,
// border). A masked value shows one bullet per byte; a focused field has an accent
// border and a cursor bar after its text.
void draw_input_field(tui::Frame& frame, std::string_view title, std::string_view value,
                      bool focused, bool masked, tui::Rect area);

}  // namespace inkra::ui
