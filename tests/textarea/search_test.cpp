/*
 * Tests that SearchPattern yields non-overlapping match spans counted in characters, not bytes.
 * Also tests that a TextArea's forward and backward search steps the cursor from match to match,
 * wrapping at either end. Each TextArea test builds its text with '|' marking the cursor through
 * area_from and reads it back with marked, so every expected stop is the text with the cursor
 * marked. Searching needs set_search_pattern first: an empty pattern clears it, and an invalid one
 * is refused while the old one stays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "marked_text.h"
#include "textarea/search_pattern.h"
#include "textarea/text_area.h"

namespace inkra::textarea {
namespace {

using fixtures::area_from;
using fixtures::marked;

// Spans are character offsets: for "é+" in "aéé b é", the two é after 'a' give {1,3} though they
// take four bytes, and the lone é at character 6 gives {6,7}. Matches never overlap: "aa" over
// five a's gives {0,2},{2,4} and leaves the fifth. A pattern that matches the empty string, such
// as "x*" or "$", gives a zero-length span at each position it holds, the line end included.
TEST(SearchPattern, MatchesAreNonOverlappingCharacterSpans) {
  struct Case {
    const char* pattern;
    const char* line;
    std::vector<MatchSpan> expected;
  };
  const std::vector<Case> cases = {
      {"o", "foo", {{1, 2}, {2, 3}}},
      {"aa", "aaaaa", {{0, 2}, {2, 4}}},
      {"x*", "ab", {{0, 0}, {1, 1}, {2, 2}}},
      {"^a", "aaa", {{0, 1}}},
      {"\\bfoo", "foo xfoo foo", {{0, 3}, {9, 12}}},
      {"é+", "aéé b é", {{1, 3}, {6, 7}}},
      {"世", "a世b世", {{1, 2}, {3, 4}}},
      {"$", "ab", {{2, 2}}},
      {"z", "abc", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pattern << " in " << c.line);
    SearchPattern search;
    ASSERT_TRUE(search.set(c.pattern));
    EXPECT_EQ(search.matches(c.line), c.expected);
  }
}

TEST(TextAreaSearch, ForwardTakesTheNextMatchAfterTheCursorAndWrapsToTheTop) {
  TextArea area = area_from("|foo bar foo\nx\nfoo");
  ASSERT_TRUE(area.set_search_pattern("foo"));
  const std::vector<std::string> stops = {"foo bar |foo\nx\nfoo", "foo bar foo\nx\n|foo",
                                          "|foo bar foo\nx\nfoo", "foo bar |foo\nx\nfoo"};
  for (const std::string& stop : stops) {
    EXPECT_TRUE(area.search_forward());
    EXPECT_EQ(marked(area), stop);
  }
}

// Nothing lies before the cursor, so backward search first wraps straight to the last line. It
// then goes up through column 8, back to the top, and wraps again.
TEST(TextAreaSearch, BackTakesThePreviousMatchBeforeTheCursorAndWrapsToTheBottom) {
  TextArea area = area_from("|foo bar foo\nx\nfoo");
  ASSERT_TRUE(area.set_search_pattern("foo"));
  const std::vector<std::string> stops = {"foo bar foo\nx\n|foo", "foo bar |foo\nx\nfoo",
                                          "|foo bar foo\nx\nfoo", "foo bar foo\nx\n|foo"};
  for (const std::string& stop : stops) {
    EXPECT_TRUE(area.search_back());
    EXPECT_EQ(marked(area), stop);
  }
}

TEST(TextAreaSearch, AMatchOnlyUnderTheCursorIsFoundAgainByWrapping) {
  TextArea area = area_from("a\nfo|o\nb");
  ASSERT_TRUE(area.set_search_pattern("o+"));
  EXPECT_TRUE(area.search_forward());
  EXPECT_EQ(marked(area), "a\nf|oo\nb");
  EXPECT_TRUE(area.search_back());
  EXPECT_EQ(marked(area), "a\nf|oo\nb");
}

// Cursor columns count characters. In "héé ö", ö is at column 4 although each é takes two bytes.
// In "世界 ö" it is at column 3.
TEST(TextAreaSearch, MultiByteTextMovesByCharacters) {
  TextArea area = area_from("|héé ö héé\n世界 ö");
  ASSERT_TRUE(area.set_search_pattern("ö"));
  EXPECT_TRUE(area.search_forward());
  EXPECT_EQ(area.cursor(), (Cursor{0, 4}));
  EXPECT_TRUE(area.search_forward());
  EXPECT_EQ(area.cursor(), (Cursor{1, 3}));
  EXPECT_TRUE(area.search_back());
  EXPECT_EQ(area.cursor(), (Cursor{0, 4}));
}

// With no pattern, or with one that matches nothing, both directions return false and the cursor
// stays at column 2.
TEST(TextAreaSearch, NoPatternOrNoMatchLeavesTheCursor) {
  TextArea area = area_from("ab|c");
  EXPECT_FALSE(area.search_forward());
  EXPECT_FALSE(area.search_back());
  ASSERT_TRUE(area.set_search_pattern("z"));
  EXPECT_FALSE(area.search_forward());
  EXPECT_FALSE(area.search_back());
  EXPECT_EQ(marked(area), "ab|c");
}

// Setting "(" fails with a two-entry error chain and writes nothing to stderr. The earlier pattern
// "b" stays in force, as the following search shows by moving to column 1.
TEST(TextAreaSearch, AnInvalidPatternIsAnErrorAndKeepsThePreviousSilently) {
  TextArea area = area_from("|ab (b");
  ASSERT_TRUE(area.set_search_pattern("b"));
  ::testing::internal::CaptureStderr();
  const Status refused = area.set_search_pattern("(");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(), "Invalid search pattern");
  EXPECT_EQ(refused.error().chain().size(), 2u);
  EXPECT_TRUE(area.search_forward());
  EXPECT_EQ(marked(area), "a|b (b");
}

// After the empty pattern, search_forward acts as if no pattern were set: it returns false and
// leaves the cursor.
TEST(TextAreaSearch, TheEmptyPatternClears) {
  TextArea area = area_from("|ab");
  ASSERT_TRUE(area.set_search_pattern("b"));
  ASSERT_TRUE(area.set_search_pattern(""));
  EXPECT_FALSE(area.search_forward());
  EXPECT_EQ(marked(area), "|ab");
}

// An empty match at every position moves the cursor one character per step. It goes past 'a', then
// past the two-byte 'é' to the line end, then wraps to the start.
TEST(TextAreaSearch, EmptyMatchesStepOneCharacterAtATime) {
  TextArea area = area_from("|aé");
  ASSERT_TRUE(area.set_search_pattern("x*"));
  const std::vector<std::string> stops = {"a|é", "aé|", "|aé"};
  for (const std::string& stop : stops) {
    EXPECT_TRUE(area.search_forward());
    EXPECT_EQ(marked(area), stop);
  }
}

}  // namespace
}  // namespace inkra::textarea
