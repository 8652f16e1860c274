/*
 * Fills the App record from the service. Each loader resolves the selected blog through
 * blog_target, sends one request and writes its fields only when the Result holds a value.
 * load_blogs chains into the post and tag loads, so one call refreshes the whole main screen. Tags
 * come from the posts themselves rather than from a request of their own.
 */
#include "app/loaders.h"

#include <optional>
#include <unordered_set>
#include <vector>

#include "app/blog_target.h"

namespace inkra::app {
namespace {

// Walks posts in order and keeps a tag only the first time its id is inserted into `seen`, so two
// posts both tagged with id 7 yield a single entry.
std::vector<api::Tag> distinct_tags(const std::vector<api::Post>& posts) {
  std::vector<api::Tag> tags;
  std::unordered_set<std::uint64_t> seen;
  for (const api::Post& post : posts) {
    for (const api::Tag& tag : post.tags) {
      if (seen.insert(tag.id).second) tags.push_back(tag);
    }
  }
  return tags;
}

}  // namespace

void load_blogs(state::App& app) {
  if (!app.client) return;
  Result<api::PaginatedResponse<api::Blog>> page = app.client->list_blogs(1);
  if (!page) return;
  app.blogs = std::move(page->data);
  if (!app.blogs.empty()) refresh_posts_and_tags(app);
}

void load_posts(state::App& app) {
  const std::optional<BlogTarget> target = blog_target(app);
  if (!target) return;
  Result<api::PaginatedResponse<api::Post>> page =
      target->client.list_posts(target->slug, app.page, std::nullopt);
  if (!page) return;
  app.posts = std::move(page->data);
  app.last_page = page->meta.last_page;
  app.selected_post = 0;
}

void load_tags(state::App& app) {
  const std::optional<BlogTarget> target = blog_target(app);
  if (!target) return;
  // Tags are read only from page 1, so a tag used only by posts on later pages is not listed.
  const Result<api::PaginatedResponse<api::Post>> page =
      target->client.list_posts(target->slug, 1, std::nullopt);
  if (!page) return;
  app.tags = distinct_tags(page->data);
}

void load_stats(state::App& app) {
  const std::optional<BlogTarget> target = blog_target(app);
  if (!target) return;
  Result<api::BlogStatistics> stats = target->client.get_statistics(target->slug, app.stats_period);
  if (!stats) return;
  app.stats = std::move(*stats);
}

void refresh_posts_and_tags(state::App& app) {
  load_posts(app);
  load_tags(app);
}

}  // namespace inkra::app
