#pragma once

#include "state/app.h"
#include "tui/key.h"

namespace inkra::app {

// The keys of the open search bar: edits App.search_query at App.search_cursor (a
// character position, kept within the query), hands the query to the text area as its
// pattern (a refused pattern leaves the previous one), moves between matches, and Esc
// closes the bar and clears the pattern. Other keys do nothing.
void handle_search_bar_key(state::App& app, tui::KeyCode code);

}  // namespace inkra::app
