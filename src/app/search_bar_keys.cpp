/*
 * Handles key presses in the open search bar. App.search_cursor counts UTF-8 characters, and
 * offset_of turns it into a byte offset before each insert or erase. Every edit hands the whole
 * query to the text area again through apply_pattern. Typing also jumps to the next match, while
 * deleting only refreshes the pattern.
 */
#include "app/search_bar_keys.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "base/utf8.h"

namespace inkra::app {
namespace {

// A pattern the regular-expression engine refuses is dropped silently: the previous
// one stays in force, which is what the user keeps searching with.
void apply_pattern(state::App& app) {
  (void)app.text_area.set_search_pattern(app.search_query);
}

std::size_t offset_of(const state::App& app, std::size_t character) {
  return utf8::byte_offset(app.search_query, character);
}

// Erases the bytes of one character: in the query "aé", character 1 spans bytes 1 to 3, so two
// bytes go.
void erase_character_at(state::App& app, std::size_t character) {
  const std::size_t from = offset_of(app, character);
  app.search_query.erase(from, offset_of(app, character + 1) - from);
}

}  // namespace

void handle_search_bar_key(state::App& app, tui::KeyCode code) {
  const std::size_t length = utf8::char_count(app.search_query);
  std::size_t& cursor = app.search_cursor;
  // Clamped first, so a cursor left past the end of a query that changed elsewhere cannot give a
  // byte offset beyond it.
  cursor = std::min(cursor, length);
  switch (code.kind) {
    case tui::KeyKind::Char: {
      std::string typed;
      utf8::append(typed, code.ch);
      app.search_query.insert(offset_of(app, cursor), typed);
      ++cursor;
      apply_pattern(app);
      app.text_area.search_forward();
      return;
    }
    case tui::KeyKind::Backspace:
      if (cursor == 0) return;
      --cursor;
      erase_character_at(app, cursor);
      apply_pattern(app);
      return;
    case tui::KeyKind::Delete:
      if (cursor == length) return;
      erase_character_at(app, cursor);
      apply_pattern(app);
      return;
    case tui::KeyKind::Left:
      if (cursor > 0) --cursor;
      return;
    case tui::KeyKind::Right:
      if (cursor < length) ++cursor;
      return;
    case tui::KeyKind::Home:
      cursor = 0;
      return;
    case tui::KeyKind::End:
      cursor = length;
      return;
    case tui::KeyKind::Enter:
      app.text_area.search_forward();
      return;
    case tui::KeyKind::BackTab:
      app.text_area.search_back();
      return;
    case tui::KeyKind::Esc:
      app.show_search = false;
      app.search_query.clear();
      cursor = 0;
      apply_pattern(app);
      return;
    default:
      return;
  }
}

}  // namespace inkra::app
