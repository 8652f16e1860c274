#include "app/publish_actions.h"

#include <optional>

#include "app/blog_target.h"
#include "app/post_editing.h"

namespace inkra::app {

void publish_edited_post(state::App& app, std::uint64_t post_id) {
  save_post(app);
  const std::optional<BlogTarget> target = blog_target(app);
  if (!target || !target->client.publish_post(target->slug, post_id)) return;
  // The post is read back afresh rather than taken from the publish answer.
  refetch_current_post(app, post_id);
}

void unpublish_edited_post(state::App& app, std::uint64_t post_id) {
  const std::optional<BlogTarget> target = blog_target(app);
  if (!target || !target->client.unpublish_post(target->slug, post_id)) return;
  refetch_current_post(app, post_id);
}

}  // namespace inkra::app
