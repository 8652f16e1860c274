#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/app.h"
#include "tui/buffer.h"
#include "tui/rect.h"

// Drawing the editor the way the frame renderer does, for the view's tests.
namespace inkra::editor::fixtures {

// What one frame of the editor leaves: its cells and the console cursor it asks for.
struct Drawn {
  tui::Buffer buffer;
  std::optional<tui::Position> cursor;
};

// Draws the editor of `app` over a whole width x height screen.
Drawn draw(const state::App& app, std::uint16_t width, std::uint16_t height);

// Returns a record on the Editor screen holding `lines`, with the editor's text-area
// settings, the given title and, unless `status` is none, an open post of that status.
state::App editor_app(std::vector<std::string> lines, std::string title,
                      std::optional<std::string> status);

}  // namespace inkra::editor::fixtures
