/*
 * Drives a TextArea through key events to check its undo and redo history and its yank buffer.
 * Each test builds an area from a marked string, where '|' is the cursor, presses keys through
 * press, and compares the text and cursor read back in the same marked form; ctrl-u undoes, ctrl-r
 * redoes and ctrl-y yanks.
 */
#include <gtest/gtest.h>

#include <string>

#include "marked_text.h"
#include "textarea/text_area.h"

namespace inkra::textarea {
namespace {

using fixtures::alt;
using fixtures::area_from;
using fixtures::ctrl;
using fixtures::key;
using fixtures::marked;
using fixtures::typed;
using tui::KeyKind;

// Sends the keys in order; the handled flag each input returns is dropped.
void press(TextArea& area, std::initializer_list<tui::KeyEvent> keys) {
  for (const tui::KeyEvent& k : keys) area.input(k);
}

// Each typed character and the Enter are separate edits: two undos from "ab\nc|" drop the c and
// the line break, and after one redo four undos take back the break, b, a and then nothing.
TEST(TextAreaHistory, UndoAndRedoWalkTheEditsAndRestoreTheCursor) {
  TextArea area = area_from("|");
  press(area, {typed(U'a'), typed(U'b'), key(KeyKind::Enter), typed(U'c')});
  ASSERT_EQ(marked(area), "ab\nc|");
  press(area, {ctrl(U'u'), ctrl(U'u')});
  EXPECT_EQ(marked(area), "ab|");
  press(area, {ctrl(U'r')});
  EXPECT_EQ(marked(area), "ab\n|");
  press(area, {ctrl(U'u'), ctrl(U'u'), ctrl(U'u'), ctrl(U'u')});
  EXPECT_EQ(marked(area), "|") << "undo past the first edit does nothing";
  press(area, {ctrl(U'r'), ctrl(U'r'), ctrl(U'r'), ctrl(U'r'), ctrl(U'r')});
  EXPECT_EQ(marked(area), "ab\nc|") << "redo past the last edit does nothing";
}

TEST(TextAreaHistory, UndoPutsBackWhatADeletionJoinedOrKilled) {
  TextArea area = area_from("ab|\ncd");
  press(area, {ctrl(U'k'), key(KeyKind::End)});
  ASSERT_EQ(marked(area), "abcd|");
  press(area, {ctrl(U'u')});
  EXPECT_EQ(marked(area), "ab|\ncd");

  area = area_from("x\nfoo bar|");
  // Each ctrl-w is its own edit, so after the second kill takes "foo " the single undo brings back
  // only that.
  press(area, {ctrl(U'w'), ctrl(U'w'), ctrl(U'u')});
  EXPECT_EQ(marked(area), "x\nfoo |");
}

TEST(TextAreaHistory, ANewEditDropsTheRedoList) {
  TextArea area = area_from("|");
  press(area, {typed(U'a'), typed(U'b'), ctrl(U'u'), typed(U'c'), ctrl(U'r')});
  EXPECT_EQ(marked(area), "ac|");
}

// Fifty-one edits go in but only fifty stay, so the first x can no longer be undone while all
// fifty later ones redo.
TEST(TextAreaHistory, KeepsTheNewestFiftyEdits) {
  TextArea area = area_from("|");
  for (int i = 0; i < 51; ++i) area.input(typed(U'x'));
  for (int i = 0; i < 60; ++i) area.input(ctrl(U'u'));
  EXPECT_EQ(marked(area), "x|");
  for (int i = 0; i < 60; ++i) area.input(ctrl(U'r'));
  EXPECT_EQ(marked(area), std::string(51, 'x') + "|");
}

TEST(TextAreaHistory, AHistoryOfNoEditsUndoesNothing) {
  TextArea area = area_from("|", {.history_size = 0});
  press(area, {typed(U'a'), ctrl(U'u')});
  EXPECT_EQ(marked(area), "a|");
}

TEST(TextAreaYank, InsertsTheLastKilledText) {
  TextArea area = area_from("ab|cd");
  press(area, {ctrl(U'k'), key(KeyKind::Home), ctrl(U'y')});
  EXPECT_EQ(marked(area), "cd|ab");

  area = area_from("ab|\ncd");
  press(area, {ctrl(U'k'), key(KeyKind::End), ctrl(U'y')});
  EXPECT_EQ(marked(area), "abcd\n|") << "a killed line end yanks as a line break";

  area = area_from("one two| three");
  press(area, {alt(U'd'), key(KeyKind::Home), ctrl(U'y')});
  EXPECT_EQ(marked(area), " three|one two");

  area = area_from("héllo wörld|");
  press(area, {ctrl(U'j'), ctrl(U'y'), ctrl(U'y')});
  EXPECT_EQ(marked(area), "héllo wörldhéllo wörld|");
}

// At the line start ctrl-j kills nothing, and at the text start so does ctrl-w, so the yank still
// gives the "cd" of the earlier kill.
TEST(TextAreaYank, AKillOfNothingKeepsTheYankBuffer) {
  TextArea area = area_from("ab|cd");
  press(area, {ctrl(U'k'), key(KeyKind::Home), ctrl(U'j'), ctrl(U'w'), ctrl(U'y')});
  EXPECT_EQ(marked(area), "cd|ab");
}

TEST(TextAreaYank, AYankIsOneEditAndAnEmptyYankNone) {
  TextArea area = area_from("a|");
  press(area, {typed(U'b'), ctrl(U'y'), ctrl(U'u')});
  EXPECT_EQ(marked(area), "a|") << "the empty yank left no edit to undo";

  area = area_from("x|\nyz");
  press(area, {ctrl(U'k'), ctrl(U'k'), ctrl(U'y'), ctrl(U'u')});
  EXPECT_EQ(marked(area), "x|");
}

}  // namespace
}  // namespace inkra::textarea
