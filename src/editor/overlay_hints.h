#pragma once

#include <string>

#include "tui/span.h"

// The key hints inside the editor's overlays (search bar, Post Info form), written as
// the texts give them, blanks included.
namespace inkra::editor {

// Returns a key that acts, in the accent colour on the rule colour.
tui::Span hint_key(std::string text);
// Returns a key that closes the overlay, muted on the rule colour.
tui::Span hint_closing_key(std::string text);
// Returns what a key does, muted on the bar background.
tui::Span hint_label(std::string text);

}  // namespace inkra::editor
