#include "app/confirm_dialog.h"

#include <optional>
#include <utility>

#include "app/blog_target.h"
#include "app/loaders.h"
#include "app/publish_actions.h"

namespace inkra::app {
namespace {

void delete_post(state::App& app, std::uint64_t post_id) {
  const std::optional<BlogTarget> target = blog_target(app);
  if (!target) return;
  if (target->client.delete_post(target->slug, post_id)) load_posts(app);
}

// Carries out a confirmed action. Delete removes the post from the selected blog and
// reloads the post list; without a client or selected blog, or when the service
// refuses, nothing changes. Publish and Unpublish are the editor's (publish_actions.h).
void run_confirm_action(state::App& app, const state::ConfirmAction& action) {
  switch (action.kind) {
    case state::ConfirmAction::Kind::Delete:
      delete_post(app, action.post_id);
      return;
    case state::ConfirmAction::Kind::Publish:
      publish_edited_post(app, action.post_id);
      return;
    case state::ConfirmAction::Kind::Unpublish:
      unpublish_edited_post(app, action.post_id);
      return;
  }
}

}  // namespace

void handle_confirm_key(state::App& app, tui::KeyCode code, tui::Modifiers) {
  if (!app.confirm) return;
  if (code.kind == tui::KeyKind::Esc ||
      (code.kind == tui::KeyKind::Char && (code.ch == U'n' || code.ch == U'N'))) {
    app.confirm.reset();
  } else if (code.kind == tui::KeyKind::Char && (code.ch == U'y' || code.ch == U'Y')) {
    const state::ConfirmAction action = std::move(*app.confirm);
    app.confirm.reset();
    run_confirm_action(app, action);
  }
}

}  // namespace inkra::app
