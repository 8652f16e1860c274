/*
 * Wraps one line in a one-row paragraph so callers draw single text rows.
 */
#include "ui/text_line.h"

#include <utility>

#include "tui/paragraph.h"

namespace inkra::ui {

void draw_line(tui::Frame& frame, tui::Rect area, tui::Line line, tui::Alignment alignment) {
  frame.render_widget(tui::Paragraph{.lines = {std::move(line)}, .alignment = alignment}, area);
}

}  // namespace inkra::ui
