/*
 * Tests word counting, where a word is a run of non-white-space characters. count_words counts
 * whole lines, and word_count_change works out how one edit alters the count from the removed
 * text, the inserted text and what surrounds the edit. A TextArea keeps the count current through
 * typing, undo and redo. A seeded random test checks the kept count against a full recount after
 * every key, so the kept count and count_words cannot drift apart unnoticed.
 */
#include "textarea/word_count.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "marked_text.h"
#include "textarea/text_area.h"

namespace inkra::textarea {
namespace {

using fixtures::alt;
using fixtures::area_from;
using fixtures::ctrl;
using fixtures::key;
using fixtures::typed;
using tui::KeyKind;
using tui::Modifiers;

// Every Unicode blank separates words, not only ASCII ones: no-break space, ideographic space,
// line separator and next line all split, as do tab, vertical tab, form feed and carriage return.
// Accented letters stay inside a word. Invalid bytes count as word characters, so "\xFF\xFE bad"
// holds 2. Separate lines never join words: {"a", "b"} is 2, and an empty line adds nothing.
TEST(WordCount, RunsOfNonWhiteSpaceLineByLine) {
  struct Case {
    std::vector<std::string> lines;
    std::size_t words;
  };
  const Case cases[] = {
      {{""}, 0},
      {{"two words", "", "three"}, 3},
      {{"no\u00A0break"}, 2},
      {{"  lead and trail  "}, 3},
      {{"\tx\vy\fz\r"}, 3},
      {{"ideo\u3000graphic\u2028line\u0085next"}, 4},
      {{"caf\u00E9 na\u00EFve"}, 2},
      {{"a", "b"}, 2},
      {{"\xFF\xFE bad"}, 2},
  };
  // Only the first line of a case is streamed into the failure message.
  for (const Case& c : cases) EXPECT_EQ(count_words(c.lines), c.words) << c.lines[0];
}

// The change is signed and depends only on the two pieces, whether a blank stands before the edit
// and whether a word follows it. Typing " " inside a word splits it, +1, while the same blank
// typed after a blank and before a word changes nothing. Replacing "a b c" by "z" after a blank
// turns three words into one, -2. Removing "\n" between two words joins them, -1.
TEST(WordCount, AChangeCountsOnlyItsPiecesAndTheWordAfterThem) {
  struct Case {
    const char* name;
    std::string_view removed;
    std::string_view inserted;
    WordSurroundings around;
    std::ptrdiff_t change;
  };
  const Case cases[] = {
      {"a word typed after a blank", "", "x", {.blank_before = true}, 1},
      {"a letter typed inside a word", "", "x", {.blank_before = false, .word_after = true}, 0},
      {"a blank splits a word", "", " ", {.blank_before = false, .word_after = true}, 1},
      {"a no-break space splits too", "", "\u00A0", {.blank_before = false, .word_after = true}, 1},
      {"a line break splits too", "", "\n", {.blank_before = false, .word_after = true}, 1},
      {"removing a blank joins", " ", "", {.blank_before = false, .word_after = true}, -1},
      {"a blank before a word", "", " ", {.blank_before = true, .word_after = true}, 0},
      {"words replaced by one", "a b c", "z", {.blank_before = true}, -2},
      {"a joined line end", "\n", "", {.blank_before = false, .word_after = true}, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(word_count_change(c.removed, c.inserted, c.around), c.change) << c.name;
  }
}

// "one two|\nthree" holds 3 words. Typing " x" at the end of "two" adds one, giving 4. ctrl-u
// brings the count back to 3 and ctrl-r to 4 again, so those edits must update the kept count as
// well.
TEST(WordCount, IsKeptAsTheTextChanges) {
  TextArea area = area_from("one two|\nthree");
  EXPECT_EQ(area.word_count(), 3u);
  area.input(typed(U' '));
  area.input(typed(U'x'));
  EXPECT_EQ(area.word_count(), 4u);
  area.input(ctrl(U'u'));
  EXPECT_EQ(area.word_count(), 3u);
  area.input(ctrl(U'r'));
  EXPECT_EQ(area.word_count(), 4u);
  // A single string with a newline counts as 3 words, so the count sees the text as separate
  // lines.
  EXPECT_EQ(TextArea({"a\nb c"}).word_count(), 3u) << "counted after splitting";
}

// Random keys over a text rich in white space of every kind: after each one the count
// kept equals a full recount. Seeded, so every run presses the same keys.
TEST(WordCount, EqualsAFullRecountAfterRandomEditsUndoRedoAndYank) {
  // The keys mix plain characters and several Unicode blanks with line breaks, deletions, control
  // and alt commands, and cursor moves. Edits therefore land on word boundaries from every side
  // and at every cursor position.
  const std::array<tui::KeyEvent, 34> keys = {typed(U'a'),
                                              typed(U'b'),
                                              typed(U' '),
                                              typed(U'\u00A0'),
                                              typed(U'\u3000'),
                                              typed(U'é'),
                                              typed(U'世'),
                                              typed(U'\u2028'),
                                              key(KeyKind::Enter),
                                              key(KeyKind::Tab),
                                              key(KeyKind::Backspace),
                                              key(KeyKind::Delete),
                                              ctrl(U'k'),
                                              ctrl(U'j'),
                                              ctrl(U'w'),
                                              alt(U'd'),
                                              ctrl(U'y'),
                                              ctrl(U'y'),
                                              ctrl(U'u'),
                                              ctrl(U'u'),
                                              ctrl(U'r'),
                                              key(KeyKind::Left),
                                              key(KeyKind::Right),
                                              key(KeyKind::Up),
                                              key(KeyKind::Down),
                                              key(KeyKind::Home),
                                              key(KeyKind::End),
                                              alt(U'b'),
                                              alt(U'f'),
                                              alt(U'['),
                                              alt(U']'),
                                              key(KeyKind::Home, Modifiers::Control),
                                              key(KeyKind::End, Modifiers::Control),
                                              key(KeyKind::PageUp)};
  // There are eight seeds of 3000 keys each. std::mt19937 gives the same sequence for a seed on
  // every platform, so the seed and step printed on failure replay it exactly.
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    // The starting text already holds an empty line, a line of only blanks, a paragraph separator
    // inside a line and a leading tab.
    TextArea area({"Lorem ipsum\u00A0dolor, sit", "", "\tamet  consectetur\u3000adipiscing",
                   "elit\u2029sed do", "  "});
    std::mt19937 random(seed);
    for (int step = 0; step < 3000; ++step) {
      area.input(keys[random() % keys.size()]);
      // ASSERT stops at the first divergence, since every later step would differ too.
      ASSERT_EQ(area.word_count(), count_words(area.lines()))
          << "seed " << seed << ", step " << step << ", text " << fixtures::marked(area);
    }
  }
}

}  // namespace
}  // namespace inkra::textarea
