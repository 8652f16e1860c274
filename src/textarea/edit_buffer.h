#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "textarea/changed_rows.h"
#include "textarea/column_index.h"
#include "textarea/cursor.h"
#include "textarea/edit_history.h"
#include "textarea/key_bindings.h"
#include "textarea/word_motion.h"
#include "tui/key.h"

namespace inkra::textarea {

// Settings of the editing model.
struct EditSettings {
  // Cells from one tab stop to the next; 0 counts as 1.
  std::size_t tab_width = 4;
  // Edits kept for undo.
  std::size_t history_size = 50;
};

// The text, the cursor, the undo history and the yank buffer, changed by key presses,
// with the text's word count kept up to date by every change.
class EditBuffer {
 public:
  // The given lines, each line feed inside one splitting it and invalid UTF-8
  // replaced; no lines count as one empty line. The cursor starts at the top left.
  explicit EditBuffer(std::vector<std::string> lines = {}, EditSettings settings = {});

  // The text, one entry per line; never empty.
  const std::vector<std::string>& lines() const { return lines_; }
  // Where the cursor stands; always inside the text.
  Cursor cursor() const { return cursor_; }
  // The number of words in the text (see word_count.h); costs nothing to ask.
  std::size_t word_count() const { return words_; }

  // The place of `at`, which must lie inside the text; costs the bytes near it only.
  LinePlace place_of(Cursor at) const;
  // The glyph holding the character at `at`, which must lie inside the text (see
  // ColumnIndex::glyph_at); costs the bytes near it only.
  GlyphPlace glyph_of(Cursor at) const;
  // The place of the first character of line `row` drawn from display column `cells`
  // on (see ColumnIndex::at_cells); `row` must lie inside the text.
  LinePlace place_at_cells(std::size_t row, std::size_t cells) const;

  // Applies the default binding of a key; false when it has none. Page moves go
  // `page_rows` lines (at least 1).
  bool input(const tui::KeyEvent& key, std::size_t page_rows);
  // Puts the cursor at `to`, clamped into the text.
  void move_to(Cursor to);
  // The rows changed since the last call; none when the text did not change.
  std::optional<ChangedRows> take_changes() { return std::exchange(changes_, std::nullopt); }

 private:
  void apply(Action action, char32_t typed, std::size_t page_rows);
  // Replaces the text from `start` to `end` by `text` as one undoable edit, leaves the
  // cursor after it and returns what was removed.
  std::string replace(Cursor start, Cursor end, std::string_view text);
  // The change itself, shared by edits, undo and redo: the text, the word count and
  // the column index; returns what was removed.
  std::string splice(Cursor start, Cursor end, std::string_view text);
  void kill(Cursor start, Cursor end);
  void undo();
  void redo();
  void move_rows(std::size_t rows, bool down);
  std::size_t line_length(std::size_t row) const;
  MotionText motion_text() const;
  Cursor before(Cursor at) const;
  Cursor after(Cursor at) const;
  Cursor text_end() const;

  EditSettings settings_;
  std::vector<std::string> lines_;
  std::size_t words_ = 0;
  // Asked while drawing, which sees the buffer through a read-only reference.
  mutable ColumnIndex columns_;
  Cursor cursor_;
  // The column that up and down moves aim for, kept across shorter lines.
  std::optional<std::size_t> goal_column_;
  EditHistory history_;
  std::string yank_;
  std::optional<ChangedRows> changes_;
};

}  // namespace inkra::textarea
