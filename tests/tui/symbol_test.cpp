/*
 * Checks that Symbol keeps exactly its text's bytes through construction, copying, moving,
 * self-substring assignment, appending, resizing and single-byte setting. Texts of 0, 2, 15, 16
 * and more bytes lie on both sides of the size the comment below says a symbol keeps in itself.
 * Equality compares the bytes alone.
 */
#include "tui/symbol.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace inkra::tui {
namespace {

// Texts on both sides of what a symbol keeps in itself.
const std::string SHORT = "\u00E9";
const std::string LONGEST_INLINE(15, 'x');
const std::string SHORTEST_ON_HEAP(16, 'y');
const std::string FAMILY = "\U0001F469\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";

TEST(Symbol, KeepsItsBytesWhereverTheyLive) {
  for (const std::string& text : {std::string(), SHORT, LONGEST_INLINE, SHORTEST_ON_HEAP, FAMILY}) {
    SCOPED_TRACE(text);
    Symbol symbol(text);
    EXPECT_EQ(symbol.view(), text);
    EXPECT_EQ(symbol.size(), text.size());

    Symbol copy = symbol;
    EXPECT_EQ(copy, symbol);
    Symbol moved = std::move(copy);
    EXPECT_EQ(moved, symbol);
    // The test requires a moved-from symbol to be left empty and still usable, as the next
    // assignment shows.
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): moved from is empty
    copy = moved;
    EXPECT_EQ(copy.view(), text);

    // A symbol given a part of its own bytes keeps that part.
    Symbol tail = symbol;
    // The substring views the symbol's own bytes and is assigned back to it, so assignment must
    // cope with overlapping source and target.
    tail = tail.substr(tail.size() / 2);
    EXPECT_EQ(tail.view(), text.substr(text.size() / 2));
  }
}

TEST(Symbol, GrowsAndShrinksAcrossWhereItsBytesLive) {
  Symbol symbol(LONGEST_INLINE);
  // Appending one byte takes the 15-byte text to 16, across the boundary the test texts straddle.
  symbol += "y";
  EXPECT_EQ(symbol.view(), LONGEST_INLINE + "y");
  symbol.resize(2);
  EXPECT_EQ(symbol, "xx");
  // Two symbols holding "xx" must compare equal, which needs the bytes past the new size cleared
  // when shrinking.
  EXPECT_EQ(Symbol("xx"), symbol) << "the bytes past the size are cleared when shrinking";
  // set_byte replaces the whole contents with that one byte.
  symbol.set_byte(' ');
  EXPECT_EQ(symbol, " ");
  symbol = std::string_view();
  EXPECT_TRUE(symbol.empty());
}

TEST(Symbol, EqualWhenTheBytesAre) {
  EXPECT_EQ(Symbol(FAMILY), Symbol(FAMILY));
  EXPECT_NE(Symbol(FAMILY), Symbol(FAMILY + "x"));
  EXPECT_NE(Symbol(SHORTEST_ON_HEAP), Symbol(std::string(16, 'z')));
  EXPECT_NE(Symbol("a"), Symbol("b"));
  EXPECT_NE(Symbol(""), Symbol(" "));
}

}  // namespace
}  // namespace inkra::tui
