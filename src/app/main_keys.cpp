/*
 * Turns main-screen keys into state changes and service calls. handle_main_key gives open popups
 * priority over the list. handle_list_key then splits keys by App.tab: selection and page moves
 * touch only the active list, while function keys and digits switch tabs, open the editor, reload,
 * toggle publishing or ask for a delete. Every fetch goes through the loaders, which keep the old
 * data when a request fails.
 */
#include "app/main_keys.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "app/blog_dialogs.h"
#include "app/blog_target.h"
#include "app/loaders.h"
#include "app/post_editing.h"

namespace inkra::app {
namespace {

using state::App;
using state::MainTab;

void previous_page(App& app) {
  // Pages start at 1, so page 1 has no previous page. The number changes before load_posts runs
  // and stays changed even if that load fails.
  if (app.page < 2) return;
  --app.page;
  load_posts(app);
}

void next_page(App& app) {
  // last_page comes from the last posts response, so paging stops at the page count the service
  // last reported.
  if (app.page >= app.last_page) return;
  ++app.page;
  load_posts(app);
}

// Moves a list selection one row up or down, clamped to the list.
void select_previous(std::size_t& selected) {
  if (selected > 0) --selected;
}

void select_next(std::size_t& selected, std::size_t count) {
  // With an empty list, count is 0 and 0 + 1 < 0 is false, so the selection stays at 0.
  if (selected + 1 < count) ++selected;
}

void next_tab(App& app) {
  switch (app.tab) {
    case MainTab::Posts:
      app.tab = MainTab::Tags;
      return;
    case MainTab::Tags:
      app.tab = MainTab::Stats;
      // Only Stats loads on entry; Posts and Tags show whatever was loaded before.
      load_stats(app);
      return;
    case MainTab::Stats:
      app.tab = MainTab::Posts;
      return;
  }
}

void next_stats_period(App& app) {
  // A period outside the cycle starts it again from the first.
  const auto* const current =
      std::find(std::begin(state::STATS_PERIODS), std::end(state::STATS_PERIODS), app.stats_period);
  // Moves to the next entry of STATS_PERIODS, wrapping from the last entry back to the first, and
  // then reloads the statistics for that period.
  const bool has_next =
      current != std::end(state::STATS_PERIODS) && current + 1 != std::end(state::STATS_PERIODS);
  app.stats_period = has_next ? *(current + 1) : state::STATS_PERIODS[0];
  load_stats(app);
}

void reload_tab(App& app) {
  switch (app.tab) {
    case MainTab::Posts:
      load_posts(app);
      return;
    case MainTab::Tags:
      load_tags(app);
      return;
    case MainTab::Stats:
      load_stats(app);
      return;
  }
}

// Publishes a draft or takes a published post back to a draft, without asking, and
// reloads the page when the service agreed.
void toggle_published(App& app) {
  const std::optional<BlogTarget> target = blog_target(app);
  const api::Post* post = state::selected_post(app);
  if (!target || post == nullptr) return;
  // Which request is sent depends on the post's current status: a published post is unpublished,
  // and any other post is published.
  const Result<api::Post> changed = api::is_published(*post)
                                        ? target->client.unpublish_post(target->slug, post->id)
                                        : target->client.publish_post(target->slug, post->id);
  if (changed) load_posts(app);
}

void ask_to_delete(App& app) {
  const api::Post* post = state::selected_post(app);
  if (post == nullptr) return;
  // Only records the action; while it is set, handle_key sends every key to the confirm handler.
  app.confirm = state::ConfirmAction{
      .kind = state::ConfirmAction::Kind::Delete, .post_id = post->id, .title = post->title};
}

void handle_character(App& app, char32_t c) {
  switch (c) {
    case U'1':
      app.tab = MainTab::Posts;
      return;
    case U'2':
      app.tab = MainTab::Tags;
      return;
    case U'3':
      app.tab = MainTab::Stats;
      load_stats(app);
      return;
    case U'q':
      app.running = false;
      return;
    default:
      return;
  }
}

void handle_function_key(App& app, std::uint8_t number) {
  switch (number) {
    case 2:
      // F2 opens an empty editor for a new post, and only from the Posts tab.
      if (app.tab == MainTab::Posts) open_post_in_editor(app, std::nullopt);
      return;
    case 3:
      // F3 is shared: on Stats it cycles the period, and on the other tabs it opens the selected
      // post, which does nothing when none is selected.
      if (app.tab == MainTab::Stats) {
        next_stats_period(app);
      } else {
        open_selected_post(app);
      }
      return;
    case 4:
      app.show_blog_selector = true;
      return;
    case 5:
      reload_tab(app);
      return;
    case 6:
      if (app.tab == MainTab::Posts) toggle_published(app);
      return;
    case 8:
      ask_to_delete(app);
      return;
    case 9:
      app.show_new_blog = true;
      return;
    default:
      return;
  }
}

void handle_list_key(App& app, tui::KeyCode code) {
  const bool on_posts = app.tab == MainTab::Posts;
  const bool on_tags = app.tab == MainTab::Tags;
  switch (code.kind) {
    case tui::KeyKind::Enter:
      if (on_posts) open_selected_post(app);
      return;
    case tui::KeyKind::Left:
      if (on_posts) previous_page(app);
      return;
    case tui::KeyKind::Right:
      if (on_posts) next_page(app);
      return;
    case tui::KeyKind::Up:
      if (on_posts) select_previous(app.selected_post);
      if (on_tags) select_previous(app.selected_tag);
      return;
    case tui::KeyKind::Down:
      if (on_posts) select_next(app.selected_post, app.posts.size());
      if (on_tags) select_next(app.selected_tag, app.tags.size());
      return;
    case tui::KeyKind::Tab:
      next_tab(app);
      return;
    case tui::KeyKind::Esc:
      // Esc quits from the list, just as the q key does.
      app.running = false;
      return;
    case tui::KeyKind::F:
      handle_function_key(app, code.number);
      return;
    case tui::KeyKind::Char:
      handle_character(app, code.ch);
      return;
    default:
      return;
  }
}

}  // namespace

void handle_main_key(App& app, tui::KeyCode code, tui::Modifiers modifiers) {
  // If both flags are set, the blog selector takes keys before the New Blog dialog.
  if (app.show_blog_selector) {
    handle_blog_selector_key(app, code, modifiers);
  } else if (app.show_new_blog) {
    handle_new_blog_key(app, code, modifiers);
  } else {
    handle_list_key(app, code);
  }
}

}  // namespace inkra::app
