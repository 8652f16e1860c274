/*
 * Routes each key on the editor screen. handle_editor_key sends it to the first open overlay in a
 * fixed order: post info, then help, then the search bar, and otherwise the text handler. The text
 * handler claims F1, F2, F5, F6, F10, F12, Esc and Ctrl+f. Every other key goes to App.text_area
 * and marks the post modified. Leaving the editor saves nothing, drops the open post and reloads
 * the post list.
 */
#include "app/editor_keys.h"

#include <string>

#include "app/confirm_dialog.h"
#include "app/loaders.h"
#include "app/post_editing.h"
#include "app/search_bar_keys.h"
#include "base/utf8.h"

namespace inkra::app {
namespace {

using state::App;
using tui::KeyKind;

// The post-info text that App.post_field names, or null for a number past the last.
std::string* focused_post_field(App& app) {
  switch (app.post_field) {
    case 0:
      return &app.post_title;
    case 1:
      return &app.post_slug;
    case 2:
      return &app.post_excerpt;
    case 3:
      return &app.post_tags;
    default:
      return nullptr;
  }
}

void handle_post_info_key(App& app, tui::KeyCode code) {
  constexpr std::size_t fields = state::POST_INFO_FIELDS;
  switch (code.kind) {
    case KeyKind::Char:
      // Typing while post_field names no text does nothing and leaves modified as it was.
      if (std::string* field = focused_post_field(app)) {
        utf8::append(*field, code.ch);
        app.modified = true;
      }
      return;
    case KeyKind::Backspace:
      if (std::string* field = focused_post_field(app)) {
        utf8::pop_back(*field);
        app.modified = true;
      }
      return;
    case KeyKind::Up:
    case KeyKind::BackTab:
      // Reducing post_field first keeps an out-of-range value in step, and adding fields avoids
      // wrapping below zero; with fields = 4, 0 goes to 3 and 2 goes to 1.
      app.post_field = (app.post_field % fields + fields - 1) % fields;
      return;
    case KeyKind::Down:
    case KeyKind::Tab:
      app.post_field = (app.post_field + 1) % fields;
      return;
    case KeyKind::Enter:
    case KeyKind::Esc:
      app.show_post_info = false;
      return;
    case KeyKind::F:
      // Only F1 closes the panel; other function keys are ignored while it is open.
      if (code.number == 1) app.show_post_info = false;
      return;
    default:
      return;
  }
}

void handle_help_key(App& app, tui::KeyCode code) {
  // Esc, F12 or a plain 'q' closes help; any other key, text included, is swallowed while help
  // shows.
  const bool closes = code.kind == KeyKind::Esc || code == tui::KeyCode::function(12) ||
                      code == tui::KeyCode::character(U'q');
  if (closes) app.show_help = false;
}

// F6 asks before publishing or unpublishing the open post, by its status as the
// service last gave it.
void ask_to_toggle_published(App& app) {
  // Without an open post, F6 does nothing.
  if (!app.current_post) return;
  const api::Post& post = *app.current_post;
  // Only the exact status "published" counts, so F6 offers Unpublish then and Publish for any
  // other status.
  const auto kind = api::is_published(post) ? state::ConfirmAction::Kind::Unpublish
                                            : state::ConfirmAction::Kind::Publish;
  app.confirm = state::ConfirmAction{.kind = kind, .post_id = post.id, .title = post.title};
}

void leave_editor(App& app) {
  app.screen = state::Screen::Main;
  app.current_post.reset();
  // Nothing is saved on the way out; unsaved edits are dropped together with App.current_post.
  load_posts(app);
}

void open_search_bar(App& app) {
  app.show_search = true;
  // Each opening starts from an empty query with the cursor at its start.
  app.search_query.clear();
  app.search_cursor = 0;
}

// Returns false for the keys the editor leaves to its text area.
bool handle_editor_function_key(App& app, std::uint8_t number) {
  switch (number) {
    case 1:
      app.show_post_info = true;
      return true;
    case 2:
      save_post(app);
      return true;
    case 5:
      // F5 is claimed even with no open post, so it never reaches the text area.
      if (app.current_post) refetch_current_post(app, app.current_post->id);
      return true;
    case 6:
      ask_to_toggle_published(app);
      return true;
    case 10:
      leave_editor(app);
      return true;
    case 12:
      app.show_help = true;
      return true;
    default:
      return false;
  }
}

void handle_text_key(App& app, tui::KeyCode code, tui::Modifiers modifiers) {
  // Function keys this handler does not claim fall through to the text area below.
  if (code.kind == KeyKind::F && handle_editor_function_key(app, code.number)) return;
  if (code.kind == KeyKind::Esc) {
    leave_editor(app);
    return;
  }
  if (code == tui::KeyCode::character(U'f') && tui::has(modifiers, tui::Modifiers::Control)) {
    open_search_bar(app);
    return;
  }
  app.text_area.input(tui::KeyEvent{.code = code, .modifiers = modifiers});
  // Any key that reaches the text area, even an arrow key, marks the post modified.
  app.modified = true;
}

}  // namespace

void handle_editor_key(App& app, tui::KeyCode code, tui::Modifiers modifiers) {
  if (app.show_post_info) {
    handle_post_info_key(app, code);
  } else if (app.show_help) {
    handle_help_key(app, code);
  } else if (app.show_search) {
    handle_search_bar_key(app, code);
  } else {
    handle_text_key(app, code, modifiers);
  }
}

}  // namespace inkra::app
