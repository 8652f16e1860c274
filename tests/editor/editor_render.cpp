/*
 * Gives the editor view tests their input and output: editor_app() builds an App on the Editor
 * screen, and draw() renders it once the way a frame does, returning the cells and the cursor the
 * frame asked for.
 */
#include "editor/editor_render.h"

#include <utility>

#include "app/make_app.h"
#include "editor/view.h"
#include "textarea/text_area.h"
#include "tui/frame.h"

namespace inkra::editor::fixtures {

Drawn draw(const state::App& app, std::uint16_t width, std::uint16_t height) {
  // The buffer starts at the origin, so the tests' cell coordinates are screen coordinates.
  tui::Buffer buffer(tui::Rect{0, 0, width, height});
  tui::Frame frame(buffer);
  draw_editor(frame, frame.area(), app);
  return {buffer, frame.cursor_position()};
}

state::App editor_app(std::vector<std::string> lines, std::string title,
                      std::optional<std::string> status) {
  state::App app;
  app.screen = state::Screen::Editor;
  app.text_area = textarea::TextArea(std::move(lines), app::editor_text_area_options());
  app.post_title = std::move(title);
  // Without a status, current_post stays unset, and the status bar then shows no publish hint.
  if (status) {
    api::Post post;
    post.id = 7;
    post.title = app.post_title;
    post.status = *status;
    app.current_post = std::move(post);
  }
  return app;
}

}  // namespace inkra::editor::fixtures
