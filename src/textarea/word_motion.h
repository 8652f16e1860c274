#pragma once

#include <functional>
#include <string>
#include <vector>

#include "textarea/column_index.h"
#include "textarea/cursor.h"

// Targets of the word and paragraph moves. A word is a run of letters, digits and
// underscores, or a run of other non-blank characters; line ends count as blanks, so
// word moves cross lines. A paragraph is bounded by blank lines. Every function
// expects `from` inside `lines` and returns a position inside them.
namespace inkra::textarea {

// The text as the moves read it: its lines, and the place of a position in them as the
// column index finds it, so that a move deep inside a long line costs the characters it
// passes, not the line before them.
struct MotionText {
  const std::vector<std::string>& lines;
  std::function<LinePlace(Cursor)> place_of;
};

// The start of the word before `from`, on an earlier line when need be.
Cursor previous_word_start(const MotionText& text, Cursor from);

// The start of the word after the one `from` stands in, or the end of the text.
Cursor next_word_start(const MotionText& text, Cursor from);

// The end of the next word that ends after `from`, or the end of the text.
Cursor next_word_end(const MotionText& text, Cursor from);

// The start of the nearest blank line above the paragraph `from` stands in, or the
// start of the text.
Cursor previous_paragraph(const MotionText& text, Cursor from);

// The start of the nearest blank line below the paragraph `from` stands in, or the
// end of the text.
Cursor next_paragraph(const MotionText& text, Cursor from);

}  // namespace inkra::textarea
