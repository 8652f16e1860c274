/*
 * Builds the main screen's footer as two span lists, the current tab's actions and the hints
 * shared by every tab, and hands both to the shared key-hint row, which places one at the left and
 * the other at the right.
 */
#include "ui/footer.h"

#include <string>
#include <vector>

#include "ui/key_hints.h"
#include "ui/palette.h"

namespace inkra::ui {
namespace {

std::vector<tui::Span> tab_hints(const state::App& app) {
  std::vector<tui::Span> spans;
  switch (app.tab) {
    case state::MainTab::Posts: {
      push_key_hint(spans, "F2", "New");
      push_key_hint(spans, "F5", "Refresh");
      // With no posts only New and Refresh show, because Edit, Publish and Delete need a post to
      // act on.
      if (app.posts.empty()) break;
      const api::Post* post = state::selected_post(app);
      push_key_hint(spans, "F3", "Edit");
      // The label follows the selected post's state; when no post is selected it offers Publish.
      push_key_hint(spans, "F6",
                    post != nullptr && api::is_published(*post) ? "Unpublish" : "Publish");
      push_key_hint(spans, "F8", "Delete");
      break;
    }
    case state::MainTab::Tags:
      push_key_hint(spans, "F5", "Refresh");
      break;
    case state::MainTab::Stats:
      push_key_hint(spans, "F3", "Period");
      push_key_hint(spans, "F5", "Refresh");
      break;
  }
  return spans;
}

std::vector<tui::Span> global_hints(const state::App& app) {
  std::vector<tui::Span> spans;
  push_key_hint(spans, "Tab", "Section");
  // F4 only shows when there is another blog to switch to.
  if (app.blogs.size() > 1) push_key_hint(spans, "F4", "Blogs");
  if (app.update_available) {
    // The notice is a plain green span, not a key hint, and sits between the blog switch and Esc.
    spans.emplace_back(" v" + *app.update_available + " available ",
                       tui::Style{.fg = GREEN, .bg = BG});
  }
  push_key_hint(spans, "Esc", "Back");
  push_key_hint(spans, "q", "Quit");
  return spans;
}

}  // namespace

void draw_footer(tui::Frame& frame, tui::Rect area, const state::App& app) {
  draw_key_hint_row(frame, area, tab_hints(app), global_hints(app));
}

}  // namespace inkra::ui
