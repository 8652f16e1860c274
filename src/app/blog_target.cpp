/*
 * Pairs the client with the selected blog's slug, or gives none when either is missing.
 */
#include "app/blog_target.h"

namespace inkra::app {

std::optional<BlogTarget> blog_target(state::App& app) {
  const api::Blog* blog = state::selected_blog(app);
  if (!app.client || blog == nullptr) return std::nullopt;
  return BlogTarget{*app.client, blog->slug};
}

}  // namespace inkra::app
