/*
 * Returns the selected blog or post by index, or null instead of reading past either list.
 */
#include "state/app.h"

namespace inkra::state {

const api::Blog* selected_blog(const App& app) {
  return app.selected_blog < app.blogs.size() ? &app.blogs[app.selected_blog] : nullptr;
}

const api::Post* selected_post(const App& app) {
  return app.selected_post < app.posts.size() ? &app.posts[app.selected_post] : nullptr;
}

}  // namespace inkra::state
