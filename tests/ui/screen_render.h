#pragma once

#include <cstdint>
#include <string>

#include "api/records.h"
#include "state/app.h"
#include "tui/buffer.h"
#include "ui/draw_ui.h"

// Screens drawn the way the program draws them: through the diffing terminal onto the
// toolkit's test backend, so the cells compared are what a real console would show.
namespace inkra::test {

// What the screen shows after one frame of `app` on a width x height console.
tui::Buffer render_ui(const state::App& app, std::uint16_t width, std::uint16_t height,
                      const ui::PluggedViews& views = {});

// A post of the given title and status created on 2025-03-05 (never published).
api::Post make_post(std::string title, std::string status);

// A blog of the given name, its slug the name in lower case.
api::Blog make_blog(std::string name);

// A record on the main screen's Posts tab with one blog named "Field Notes".
state::App main_screen_app();

}  // namespace inkra::test
