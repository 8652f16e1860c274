/*
 * Draws a state::App through a tui::Terminal onto a TestBackend and returns the backend's buffer,
 * so screen tests compare the cells the terminal actually wrote. expect_screens runs each
 * ScreenCase at a height equal to its row count.
 */
#include "ui/screen_render.h"

#include <gtest/gtest.h>

#include "support/buffer_assertions.h"
#include "support/record_builders.h"
#include "tui/terminal.h"
#include "tui/test_backend.h"

namespace inkra::test {

tui::Buffer render_ui(const state::App& app, std::uint16_t width, std::uint16_t height,
                      const ui::PluggedViews& views) {
  tui::TestBackend backend(width, height);
  tui::Terminal terminal(backend);
  const Status drawn = terminal.draw([&](tui::Frame& frame) { ui::draw_ui(frame, app, views); });
  // A failed draw is reported as a test failure, but the buffer is still returned so the row
  // comparisons also run.
  EXPECT_TRUE(drawn.has_value());
  return backend.buffer();
}

void expect_screens(const std::vector<ScreenCase>& cases) {
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    expect_lines(render_ui(c.app, c.width, static_cast<std::uint16_t>(c.rows.size())), c.rows);
  }
}

state::App main_screen_app() {
  state::App app;
  app.screen = state::Screen::Main;
  app.blogs.push_back(test_support::make_blog("Field Notes"));
  return app;
}

}  // namespace inkra::test
