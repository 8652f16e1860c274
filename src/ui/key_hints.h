#pragma once

#include <string_view>
#include <vector>

#include "tui/frame.h"
#include "tui/rect.h"
#include "tui/span.h"

// Rows of key hints: the main screen's footer and the editor's status bar.
namespace inkra::ui {

// Appends the hint " key " (accent on the rule colour) and " label " (dim) to `spans`.
void push_key_hint(std::vector<tui::Span>& spans, std::string_view key, std::string_view label);

// Fills the one-row `area` with the bar background, draws `left` from one column in,
// and `right` so that it ends one column before the right edge. `right` is drawn only
// when it fits with a column to spare, and `left` gets what `right` and three columns
// of margin leave.
void draw_key_hint_row(tui::Frame& frame, tui::Rect area, std::vector<tui::Span> left,
                       std::vector<tui::Span> right);

}  // namespace inkra::ui
