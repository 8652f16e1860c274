#include "ui/screen_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <utility>

#include "tui/terminal.h"
#include "tui/test_backend.h"

namespace inkra::test {

tui::Buffer render_ui(const state::App& app, std::uint16_t width, std::uint16_t height,
                      const ui::PluggedViews& views) {
  tui::TestBackend backend(width, height);
  tui::Terminal terminal(backend);
  const Status drawn = terminal.draw([&](tui::Frame& frame) { ui::draw_ui(frame, app, views); });
  EXPECT_TRUE(drawn.has_value());
  return backend.buffer();
}

api::Post make_post(std::string title, std::string status) {
  using namespace std::chrono;
  api::Post post;
  post.title = std::move(title);
  post.status = std::move(status);
  post.created_at = sys_days{year{2025} / March / 5};
  return post;
}

api::Blog make_blog(std::string name) {
  api::Blog blog;
  blog.slug = name;
  std::transform(blog.slug.begin(), blog.slug.end(), blog.slug.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  blog.name = std::move(name);
  return blog;
}

state::App main_screen_app() {
  state::App app;
  app.screen = state::Screen::Main;
  app.blogs.push_back(make_blog("Field Notes"));
  return app;
}

}  // namespace inkra::test
