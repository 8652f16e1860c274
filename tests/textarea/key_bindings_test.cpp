/*
 * Checks what each bound key does to a TextArea, mostly through tables of one-key cases. Each case
 * starts a fresh area from a marked string, sends the key, and expects input to report it handled
 * and the marked text to match. Further tests cover the column kept across up and down moves,
 * ignored keys that report unhandled, paging by the height of the last drawing, and how the
 * constructor normalises its lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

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
using tui::Modifiers;

// One row of a table: the marked text before, the key, and the marked text expected after.
struct KeyCase {
  std::string_view start;
  tui::KeyEvent key;
  std::string_view expected;
};

void expect_cases(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    // Names the start text in any failure, since all cases share one test.
    SCOPED_TRACE(::testing::Message() << "start \"" << c.start << "\"");
    TextArea area = area_from(c.start);
    EXPECT_TRUE(area.input(c.key));
    EXPECT_EQ(marked(area), c.expected);
  }
}

// Tab inserts spaces up to the next multiple of four display columns: one column in gives three
// spaces, four in gives four, and the two-column 世 gives two.
TEST(TextAreaKeys, TypingAndLineBreaks) {
  expect_cases({
      {"ab|c", typed(U'x'), "abx|c"},
      {"a|b", typed(U'é'), "aé|b"},
      {"|", typed(U'世'), "世|"},
      {"a|", {tui::KeyCode::character(U'A'), Modifiers::Shift}, "aA|"},
      {"ab|cd", key(KeyKind::Enter), "ab\n|cd"},
      {"|x", key(KeyKind::Tab), "    |x"},
      {"a|x", key(KeyKind::Tab), "a   |x"},
      {"abcd|", key(KeyKind::Tab), "abcd    |"},
      {"世|", key(KeyKind::Tab), "世  |"},
      {"\t|", key(KeyKind::Tab), "\t    |"},
  });
}

// ctrl-k takes the rest of the line or, at its end, the line break; ctrl-w takes trailing spaces
// with the word before them, and from a line start also the break and the word above; alt-d and
// alt-Delete skip spaces then take the next word; '.' ends a word.
TEST(TextAreaKeys, Deleting) {
  expect_cases({
      {"ab|c", key(KeyKind::Backspace), "a|c"},
      {"ab\n|cd", key(KeyKind::Backspace), "ab|cd"},
      {"|ab", key(KeyKind::Backspace), "|ab"},
      {"aé|", ctrl(U'h'), "a|"},
      {"a|bc", key(KeyKind::Delete), "a|c"},
      {"ab|\ncd", key(KeyKind::Delete), "ab|cd"},
      {"ab|", key(KeyKind::Delete), "ab|"},
      {"|世x", ctrl(U'd'), "|x"},
      {"ab|cd\nef", ctrl(U'k'), "ab|\nef"},
      {"ab|\ncd", ctrl(U'k'), "ab|cd"},
      {"ab|", ctrl(U'k'), "ab|"},
      {"ab|cd", ctrl(U'j'), "|cd"},
      {"|ab", ctrl(U'j'), "|ab"},
      {"foo bar|", ctrl(U'w'), "foo |"},
      {"foo bar  |", ctrl(U'w'), "foo |"},
      {"foo.bar|", key(KeyKind::Backspace, Modifiers::Alt), "foo.|"},
      {"foo\n|bar", ctrl(U'w'), "|bar"},
      {"|foo bar", alt(U'd'), "| bar"},
      {"foo| bar", alt(U'd'), "foo|"},
      {"a|  bé c", key(KeyKind::Delete, Modifiers::Alt), "a| c"},
  });
}

// Up and down keep the character column, clamped to a shorter line, and do nothing on the first or
// last row; columns count characters, so é is one.
TEST(TextAreaKeys, CharacterAndLineMoves) {
  expect_cases({
      {"ab|", key(KeyKind::Left), "a|b"},
      {"ab\n|c", ctrl(U'b'), "ab|\nc"},
      {"|a", key(KeyKind::Left), "|a"},
      {"a|é", key(KeyKind::Right), "aé|"},
      {"a|\nb", key(KeyKind::Right), "a\n|b"},
      {"a|", key(KeyKind::Right), "a|"},
      {"abc\nde|f", key(KeyKind::Up), "ab|c\ndef"},
      {"a\nabc|", ctrl(U'p'), "a|\nabc"},
      {"a|b", key(KeyKind::Up), "a|b"},
      {"ab|c\nd", key(KeyKind::Down), "abc\nd|"},
      {"é|é\nxyz", ctrl(U'n'), "éé\nx|yz"},
      {"ab|", key(KeyKind::Down), "ab|"},
      {"ab|c", key(KeyKind::Home), "|abc"},
      {"ab|c", ctrl(U'a'), "|abc"},
      {"a|bc", key(KeyKind::End), "abc|"},
      {"a|bc", ctrl(U'e'), "abc|"},
  });
}

// Forward word moves stop at the start of the next word, before punctuation or at the text's end,
// and both directions cross line breaks; paragraph moves stop on the next blank line, else at the
// text's start or end.
TEST(TextAreaKeys, WordParagraphAndTextMoves) {
  expect_cases({
      {"foo bar|", alt(U'b'), "foo |bar"},
      {"foo |bar", key(KeyKind::Left, Modifiers::Control), "|foo bar"},
      {"foo\n|bar", alt(U'b'), "|foo\nbar"},
      {"héllo wörld|", alt(U'b'), "héllo |wörld"},
      {"|foo bar", alt(U'f'), "foo |bar"},
      {"foo |bar", key(KeyKind::Right, Modifiers::Control), "foo bar|"},
      {"fo|o\nbar", alt(U'f'), "foo\n|bar"},
      {"|foo.bar", alt(U'f'), "foo|.bar"},
      {"a\n\nb\nc|", alt(U'['), "a\n|\nb\nc"},
      {"a|\nb", key(KeyKind::Up, Modifiers::Control), "|a\nb"},
      {"|a\nb\n\nc", alt(U']'), "a\nb\n|\nc"},
      {"a\nb\n|\nc", key(KeyKind::Down, Modifiers::Control), "a\nb\n\nc|"},
      {"ab\nc|d", alt(U'<'), "|ab\ncd"},
      {"ab\nc|d", key(KeyKind::Home, Modifiers::Control), "|ab\ncd"},
      {"a|b\ncd", alt(U'>'), "ab\ncd|"},
      {"a|b\ncd", key(KeyKind::End, Modifiers::Control), "ab\ncd|"},
  });
}

// Lines long enough to be walked from checkpoints: each move lands where it would in a
// short line, counted in characters (two bytes each here) from the line's start.
TEST(TextAreaKeys, MovesDeepInALongLineLandAsInAShortOne) {
  // Three-byte pairs are added until the string reaches 20,000 bytes, so it ends at 20,001 bytes,
  // or 6,667 pairs.
  std::string words;
  while (words.size() < 20'000) words += "é ";
  const std::string back_start = words + "foo bar|", back_end = words + "foo |bar";
  // Moving the first three bytes, one "é ", before the mark keeps the text the same and puts the
  // cursor at the start of the second word.
  const std::string forward_start = "|" + words + "foo",
                    forward_end = "é |" + words.substr(3) + "foo";
  const std::string cross_start = words + "ab\n|cd", cross_end = words + "|ab\ncd";
  const std::string end_start = "|a\n" + words + "z", end_end = "a\n" + words + "z|";
  const std::string kill_start = words + "foo bar|", kill_end = words + "foo |";
  expect_cases({
      {back_start, alt(U'b'), back_end},
      {forward_start, alt(U'f'), forward_end},
      {cross_start, alt(U'b'), cross_end},
      {end_start, alt(U']'), end_end},
      {kill_start, ctrl(U'w'), kill_end},
  });
}

// Down from column 4 clamps to 1 on "a" but returns to 4 on the next line; Left then sets the kept
// column to 3, which two Ups restore.
TEST(TextAreaKeys, UpAndDownReturnToTheColumnLeftOnALongerLine) {
  TextArea area = area_from("abcd|\na\nabcd");
  area.input(key(KeyKind::Down));
  EXPECT_EQ(marked(area), "abcd\na|\nabcd");
  area.input(key(KeyKind::Down));
  EXPECT_EQ(marked(area), "abcd\na\nabcd|");
  area.input(key(KeyKind::Left));
  area.input(key(KeyKind::Up));
  area.input(key(KeyKind::Up));
  EXPECT_EQ(marked(area), "abc|d\na\nabcd");
}

// Characters that cannot be inserted, such as line feed, tab, DEL, a lone surrogate and a value
// beyond U+10FFFF, count as unbound too, and bindings match exact case and modifiers.
TEST(TextAreaKeys, UnboundKeysAreIgnoredAndLeaveTheText) {
  const std::vector<tui::KeyEvent> ignored = {
      {tui::KeyCode::function(3)},
      key(KeyKind::Insert),
      key(KeyKind::Esc),
      key(KeyKind::BackTab),
      key(KeyKind::Null),
      ctrl(U'f'),
      ctrl(U'K'),
      alt(U'x'),
      {tui::KeyCode::character(U'k'), Modifiers::Control | Modifiers::Alt},
      typed(U'\n'),
      typed(U'\t'),
      typed(0x7F),
      typed(0xD800),
      typed(0x110000),
  };
  for (const tui::KeyEvent& event : ignored) {
    SCOPED_TRACE(::testing::Message() << "code " << static_cast<int>(event.code.kind) << " ch "
                                      << static_cast<std::uint32_t>(event.code.ch));
    TextArea area = area_from("a|b");
    EXPECT_FALSE(area.input(event));
    EXPECT_EQ(marked(area), "a|b");
  }
}

// After a drawing three rows high, a page is three rows: 1 to 4 to 7, back to 4, then 1, then 0,
// clamped at the first row.
TEST(TextAreaKeys, PagesMoveByTheHeightOfTheLastDrawing) {
  TextArea area = area_from("|0\n1\n2\n3\n4\n5\n6\n7");
  area.input(key(KeyKind::PageDown));
  EXPECT_EQ(area.cursor().row, 1u) << "before any drawing a page is one line";

  tui::Buffer buffer(tui::Rect{0, 0, 10, 3});
  area.render(buffer.area(), buffer);
  area.input(ctrl(U'v'));
  EXPECT_EQ(area.cursor().row, 4u);
  area.input(key(KeyKind::PageDown));
  EXPECT_EQ(area.cursor().row, 7u);
  area.input(alt(U'v'));
  EXPECT_EQ(area.cursor().row, 4u);
  area.input(key(KeyKind::PageUp));
  area.input(key(KeyKind::PageUp));
  EXPECT_EQ(area.cursor().row, 0u);
}

// No lines become one empty line, embedded line feeds split lines, an invalid byte becomes U+FFFD,
// and the cursor starts as a default Cursor.
TEST(TextAreaConstruction, NormalisesTheLinesItIsGiven) {
  EXPECT_EQ(TextArea().lines(), std::vector<std::string>{""});
  EXPECT_EQ(TextArea(std::vector<std::string>{}).lines(), std::vector<std::string>{""});
  EXPECT_EQ(TextArea({"a\nb", "c"}).lines(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(TextArea({"a\xFF"}).lines(), std::vector<std::string>{"a\xEF\xBF\xBD"});
  EXPECT_EQ(TextArea({"ab", "c"}).cursor(), Cursor{});
}

}  // namespace
}  // namespace inkra::textarea
