#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "textarea/cursor.h"
#include "textarea/edit_history.h"
#include "tui/key.h"

namespace inkra::textarea {

// Settings of the editing model.
struct EditSettings {
  std::size_t tab_width = 4;
  std::size_t history_size = 50;
};

// The text, the cursor, the undo history and the yank buffer, changed by key presses.
class EditBuffer {
 public:
  // The given lines with each line end splitting its line and invalid UTF-8 replaced;
  // no lines count as one empty line. The cursor starts at the top left.
  explicit EditBuffer(std::vector<std::string> lines = {}, EditSettings settings = {});

  // The text, one entry per line; never empty.
  const std::vector<std::string>& lines() const { return lines_; }
  // Where the cursor stands; always inside the text.
  Cursor cursor() const { return cursor_; }
  // The text the last kill removed.
  const std::string& yank() const { return yank_; }

  // Applies the default binding of a key; false when it has none. Page moves go
  // `page_rows` lines (at least 1).
  bool input(const tui::KeyEvent& key, std::size_t page_rows);
  // Puts the cursor at `to`, clamped into the text.
  void move_to(Cursor to);

 private:
  void insert(std::string_view text);
  void remove(Cursor from, Cursor to, bool into_yank);
  void replace(Cursor start, Cursor end, std::string_view text, Cursor after);
  void undo();
  void redo();
  void move_vertically(std::size_t rows, bool down);
  void set_column_goal_free(Cursor to);

  std::vector<std::string> lines_;
  Cursor cursor_;
  // The column that up and down moves aim for, kept across short lines.
  std::optional<std::size_t> goal_column_;
  EditSettings settings_;
  EditHistory history_;
  std::string yank_;
};

}  // namespace inkra::textarea
