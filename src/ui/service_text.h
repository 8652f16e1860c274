#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace inkra::ui {

// The part of a text from the service that a place `visible` cells wide, or cut to
// `visible` characters, can show, made safe to draw: every control character and invalid
// byte shows as U+FFFD, so a line feed cannot start a row of its own. The text ends with
// the first glyph that passes both `visible` cells and `visible` characters, so a place
// drawing it, cutting it or measuring it sees what it would with the whole text, and a
// huge text costs what its shown start costs.
std::string service_text(std::string_view text, std::size_t visible);

}  // namespace inkra::ui
