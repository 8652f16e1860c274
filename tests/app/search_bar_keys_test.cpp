/*
 * Tests the keys handled while the editor's search bar is open. The fixture opens a new post,
 * replaces its text with two lines starting with "x", and presses Ctrl+F. The query has its own
 * cursor that counts characters. Each edit re-applies the query as a pattern to the text area,
 * Enter and BackTab move between matches, Esc closes the bar and clears it, and any other key is
 * swallowed.
 */
#include "app/search_bar_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/flow_fixture.h"
#include "app/make_app.h"
#include "app/post_editing.h"

namespace inkra::app {
namespace {

using namespace fixtures;
using ::testing::ElementsAre;
using tui::KeyKind;
using tui::Modifiers;

// The editor of a new post holding two lines that start with "x", the search bar open.
class SearchBar : public ::testing::Test {
 protected:
  // The text area is replaced after opening, so the tests know the exact lines. Ctrl+F comes last
  // so the bar is open.
  SearchBar() {
    open_post_in_editor(app, std::nullopt);
    app.text_area = textarea::TextArea({"x1 y", "x2 y"}, editor_text_area_options());
    press(app, ch(U'f'), Modifiers::Control);
  }

  textarea::Cursor cursor() const { return app.text_area.cursor(); }

  state::App app = make_app();
};

TEST_F(SearchBar, CursorCountsCharactersNotBytes) {
  type(app, "\u00E9a");
  EXPECT_EQ(app.search_cursor, 2u);
  press(app, key(KeyKind::Left));
  press(app, key(KeyKind::Left));
  // The third Left, already at 0, stays at 0.
  press(app, key(KeyKind::Left));
  EXPECT_EQ(app.search_cursor, 0u);
  press(app, key(KeyKind::Delete));
  EXPECT_EQ(app.search_query, "a");
  EXPECT_EQ(app.search_cursor, 0u);

  press(app, key(KeyKind::Home));
  type(app, "\u00E9");
  press(app, key(KeyKind::End));
  EXPECT_EQ(app.search_cursor, 2u);
  // At the end, Right does not move and Delete has nothing to remove.
  press(app, key(KeyKind::Right));
  press(app, key(KeyKind::Delete));
  EXPECT_EQ(app.search_cursor, 2u);
  EXPECT_EQ(app.search_query, "\u00E9a");
  press(app, key(KeyKind::Left));
  press(app, key(KeyKind::Backspace));
  EXPECT_EQ(app.search_query, "a");
  EXPECT_EQ(app.search_cursor, 0u);
  // Backspace at position 0 removes nothing.
  press(app, key(KeyKind::Backspace));
  EXPECT_EQ(app.search_query, "a");

  // A cursor left past the end by anyone else counts as the end.
  app.search_cursor = 9;
  // The cursor is treated as 1, the end of "a", so Backspace removes that character and leaves the
  // cursor at 0.
  press(app, key(KeyKind::Backspace));
  EXPECT_EQ(app.search_query, "");
  EXPECT_EQ(app.search_cursor, 0u);
}

TEST_F(SearchBar, TypingSearchesForwardEnterAndBackTabMove) {
  type(app, "x");
  // The search starts after the cursor at the start of the first line, so it lands on the second
  // line's "x". Enter then wraps to the first line, and BackTab wraps back.
  EXPECT_EQ(cursor(), (textarea::Cursor{1, 0}));
  press(app, key(KeyKind::Enter));
  EXPECT_EQ(cursor(), (textarea::Cursor{0, 0}));
  press(app, key(KeyKind::BackTab));
  EXPECT_EQ(cursor(), (textarea::Cursor{1, 0}));
  // Editing the query changes the pattern without moving.
  type(app, "2");
  press(app, key(KeyKind::Backspace));
  press(app, key(KeyKind::Home));
  press(app, key(KeyKind::Delete));
  EXPECT_EQ(cursor(), (textarea::Cursor{1, 0}));
  // Once the query is emptied there is no pattern, so nothing matches.
  EXPECT_FALSE(app.text_area.search_forward());
  EXPECT_FALSE(app.modified);
}

TEST_F(SearchBar, ARefusedPatternLeavesThePreviousOneInForce) {
  type(app, "x(");
  EXPECT_EQ(app.search_query, "x(");
  // "x" still searches: the typed parenthesis moved on to the next "x".
  EXPECT_EQ(cursor(), (textarea::Cursor{0, 0}));
  press(app, key(KeyKind::Enter));
  EXPECT_EQ(cursor(), (textarea::Cursor{1, 0}));

  press(app, key(KeyKind::Esc));
  press(app, ch(U'f'), Modifiers::Control);
  // Esc has cleared the earlier pattern, so the refused "(" leaves no pattern at all, and Enter
  // does not move the cursor.
  type(app, "(");
  press(app, key(KeyKind::Enter));
  EXPECT_EQ(cursor(), (textarea::Cursor{1, 0}));
  EXPECT_FALSE(app.text_area.search_forward());
}

TEST_F(SearchBar, ControlFTypesFAndEscClosesAndClearsTheMatches) {
  // With the bar already open, Ctrl+F adds "f" to the query instead of reopening the bar.
  press(app, ch(U'f'), Modifiers::Control);
  EXPECT_EQ(app.search_query, "f");
  EXPECT_TRUE(app.show_search);
  press(app, key(KeyKind::Esc));
  EXPECT_FALSE(app.show_search);
  EXPECT_EQ(app.search_query, "");
  EXPECT_EQ(app.search_cursor, 0u);
  EXPECT_FALSE(app.text_area.search_forward());
}

TEST_F(SearchBar, OtherKeysDoNothingAndNeverReachTheText) {
  type(app, "y");
  const textarea::Cursor at = cursor();
  // These are navigation keys, function keys, Null and Other. None of them may close the bar,
  // change the query, move the cursor or edit the text.
  for (const tui::KeyCode code :
       {key(KeyKind::Up), key(KeyKind::Down), key(KeyKind::Tab), key(KeyKind::PageDown),
        key(KeyKind::Insert), fn(2), fn(10), key(KeyKind::Null), key(KeyKind::Other)}) {
    press(app, code);
  }
  EXPECT_TRUE(app.show_search);
  EXPECT_EQ(app.screen, state::Screen::Editor);
  EXPECT_EQ(cursor(), at);
  EXPECT_EQ(app.search_query, "y");
  EXPECT_THAT(app.text_area.lines(), ElementsAre("x1 y", "x2 y"));
  EXPECT_FALSE(app.modified);
}

}  // namespace
}  // namespace inkra::app
