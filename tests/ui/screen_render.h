#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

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

// A whole screen expected of a record at a width: the console is as high as the rows.
struct ScreenCase {
  const char* name;
  state::App app;
  std::uint16_t width;
  std::vector<std::string> rows;
};

// Draws each case as the program would and compares every row with the expected one.
void expect_screens(const std::vector<ScreenCase>& cases);

// The day the screens' posts were created, which the post list shows as "Mar  5".
inline constexpr api::Timestamp CREATED_ON{
    std::chrono::sys_days{std::chrono::year{2025} / std::chrono::March / 5}};

// A record on the main screen's Posts tab with one blog named "Field Notes".
state::App main_screen_app();

}  // namespace inkra::test
