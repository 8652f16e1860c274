/*
 * Handles keys for the blog selector and New Blog popups, and creates a blog through the client.
 * The selector moves App.selected_blog within App.blogs, and on Enter it reloads posts and tags
 * for the chosen blog. The dialog edits App.new_blog_name until Enter calls create_blog.
 * create_blog appends and selects the new blog, reloads, and then closes the dialog through
 * close_new_blog.
 */
#include "app/blog_dialogs.h"

#include <string>

#include "app/loaders.h"
#include "app/slugify.h"
#include "base/utf8.h"

namespace inkra::app {
namespace {

void close_new_blog(state::App& app) {
  app.new_blog_name.clear();
  app.new_blog_slug.clear();
  app.show_new_blog = false;
}

}  // namespace

void handle_blog_selector_key(state::App& app, tui::KeyCode code, tui::Modifiers) {
  switch (code.kind) {
    case tui::KeyKind::Up:
      if (app.selected_blog > 0) --app.selected_blog;
      return;
    case tui::KeyKind::Down:
      // Comparing selected_blog + 1 with the size stops the selection at the last blog and leaves
      // an empty list untouched.
      if (app.selected_blog + 1 < app.blogs.size()) ++app.selected_blog;
      return;
    case tui::KeyKind::Enter:
      app.show_blog_selector = false;
      refresh_posts_and_tags(app);
      return;
    case tui::KeyKind::Esc:
      app.show_blog_selector = false;
      return;
    default:
      return;
  }
}

void handle_new_blog_key(state::App& app, tui::KeyCode code, tui::Modifiers) {
  switch (code.kind) {
    case tui::KeyKind::Char:
      utf8::append(app.new_blog_name, code.ch);
      return;
    case tui::KeyKind::Backspace:
      utf8::pop_back(app.new_blog_name);
      return;
    case tui::KeyKind::Enter:
      create_blog(app);
      return;
    case tui::KeyKind::Esc:
      close_new_blog(app);
      return;
    default:
      return;
  }
}

void create_blog(state::App& app) {
  if (app.new_blog_name.empty()) return;
  if (app.client) {
    const api::CreateBlogRequest request{
        .name = app.new_blog_name,
        .slug = app.new_blog_slug.empty() ? slugify(app.new_blog_name) : app.new_blog_slug,
        .description = std::nullopt};
    if (Result<api::Blog> blog = app.client->create_blog(request)) {
      app.blogs.push_back(std::move(*blog));
      app.selected_blog = app.blogs.size() - 1;
      refresh_posts_and_tags(app);
    }
  }
  // This is reached even without a client or after a failed creation, so the dialog closes and the
  // typed name is lost.
  close_new_blog(app);
}

}  // namespace inkra::app
