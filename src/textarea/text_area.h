#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "textarea/cursor.h"
#include "textarea/edit_buffer.h"
#include "textarea/match_cache.h"
#include "textarea/search_pattern.h"
#include "textarea/viewport.h"
#include "tui/buffer.h"
#include "tui/key.h"
#include "tui/rect.h"
#include "tui/style.h"

namespace inkra::textarea {

// How a text area looks and behaves; every field has the widget's default.
struct TextAreaOptions {
  // Laid over the whole area.
  tui::Style text_style{};
  // Laid over the cells of the cursor.
  tui::Style cursor_style{
      .fg = std::nullopt, .bg = std::nullopt, .modifiers = tui::Modifier::Reversed};
  // Laid over the cursor's row, under the matches and the cursor.
  tui::Style cursor_line_style{};
  // Laid over the cells of every match of the search pattern.
  tui::Style search_match_style{
      .fg = tui::rgb(0, 0, 0), .bg = tui::rgb(255, 215, 0), .modifiers = tui::Modifier::None};
  // Shown in `placeholder_style` while the text is one empty line.
  std::string placeholder{};
  tui::Style placeholder_style{
      .fg = tui::rgb(88, 88, 88), .bg = std::nullopt, .modifiers = tui::Modifier::None};
  // Cells from one tab stop to the next, for the Tab key and for drawing a tab.
  std::size_t tab_width = 4;
  // Edits kept for undo; the oldest is dropped beyond this.
  std::size_t history_size = 50;
};

// A multi-line text editor widget: lines of UTF-8 text, a cursor, undo and redo,
// a yank buffer, a search pattern and a scroll position that follows the cursor.
class TextArea {
 public:
  // One empty line, the cursor at its start.
  explicit TextArea(TextAreaOptions options = {});
  // The given lines (none counts as one empty line), each without its line end; the
  // cursor at the start of the first.
  explicit TextArea(std::vector<std::string> lines, TextAreaOptions options = {});

  // The text, one entry per line without line ends; never empty.
  const std::vector<std::string>& lines() const { return buffer_.lines(); }
  // Where the cursor stands.
  Cursor cursor() const { return buffer_.cursor(); }
  // The number of words in the text: longest runs of characters that are not Unicode
  // white space, counted line by line. Kept by every change, so asking costs nothing.
  std::size_t word_count() const { return buffer_.word_count(); }
  // The settings the area was made with.
  const TextAreaOptions& options() const { return options_; }
  // The first row and the first display column the last drawing showed.
  Scroll scroll() const { return viewport_.scroll; }

  // Applies the default binding of a key press; false when the key has none and was
  // ignored. PageUp and PageDown move by the height of the last drawing.
  bool input(const tui::KeyEvent& key);

  // Takes a regular expression for searching and highlighting; the empty text clears
  // it. A pattern that does not compile is an error and the previous one stays.
  Status set_search_pattern(std::string_view pattern);
  // Moves the cursor to the first match starting after it, wrapping to the top;
  // false, with the cursor unmoved, when nothing matches or no pattern is set.
  bool search_forward();
  // Moves the cursor to the last match starting before it, wrapping to the bottom;
  // false, with the cursor unmoved, when nothing matches or no pattern is set.
  bool search_back();

  // Draws the visible lines into `area` of `buffer`, first scrolling just enough to
  // keep the cursor inside the area. The scroll position is kept for the next call:
  // drawing changes it, and nothing else of the area.
  void render(tui::Rect area, tui::Buffer& buffer) const;

 private:
  TextAreaOptions options_;
  EditBuffer buffer_;
  SearchPattern search_;
  // Filled by drawing, which screens do through a read-only reference.
  mutable MatchCache matches_;
  // Moved by drawing, which screens do through a read-only reference.
  mutable Viewport viewport_;
};

}  // namespace inkra::textarea
