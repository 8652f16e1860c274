#pragma once

#include "state/app.h"
#include "tui/key.h"

// The main screen's two popups: the blog selector and the New Blog dialog.
namespace inkra::app {

// While the blog selector is open: moves the selection (Up, Down), closes the popup and
// loads the chosen blog (Enter) or closes it without loading (Esc).
void handle_blog_selector_key(state::App& app, tui::KeyCode code, tui::Modifiers modifiers);

// While the New Blog dialog is open: types the name (characters, Backspace), creates
// the blog (Enter, when a name is typed) or closes the dialog (Esc).
void handle_new_blog_key(state::App& app, tui::KeyCode code, tui::Modifiers modifiers);

// Creates a blog of App.new_blog_name (slug: App.new_blog_slug, else derived from the
// name). A created blog is appended, selected and loaded; a failure is dropped. The
// dialog closes with its texts emptied in every case but an empty name.
void create_blog(state::App& app);

}  // namespace inkra::app
