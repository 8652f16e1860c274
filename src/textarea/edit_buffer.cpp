/*
 * Holds the text as lines and turns key presses into actions, which apply carries out as cursor
 * moves or text changes. Every text change goes through splice, which turns character cursors into
 * byte offsets through the column index, changes the lines, drops stale checkpoints, merges the
 * pending changed rows and adjusts the word count by difference. replace adds the cursor move and
 * an undo record; undo and redo call splice directly with a recorded edit's texts swapped, so they
 * add no record.
 */
#include "textarea/edit_buffer.h"

#include <algorithm>
#include <utility>

#include "base/unicode.h"
#include "base/utf8.h"
#include "textarea/text_lines.h"
#include "textarea/word_count.h"
#include "textarea/word_motion.h"

namespace inkra::textarea {
namespace {

// Keeps the two invariants the splicing relies on: every line is valid UTF-8 and none
// holds a line feed. Lines that keep them are taken as they are, without a copy.
std::vector<std::string> checked_lines(std::vector<std::string> lines) {
  // Lines are validated first while noting any feed; only then is everything split, the piece
  // after a line's last feed always kept, so {"a\nb", "c"} gives {"a", "b", "c"} and "a\n" gives
  // "a" and an empty line.
  bool has_feed = false;
  for (std::string& line : lines) {
    if (!utf8::is_valid(line)) line = utf8::to_valid(line);
    has_feed = has_feed || line.find('\n') != std::string::npos;
  }
  // An empty list becomes one empty line, so lines_.size() - 1 is a valid row everywhere.
  if (lines.empty()) lines.emplace_back();
  if (!has_feed) return lines;
  std::vector<std::string> split;
  for (const std::string& line : lines) {
    std::size_t begin = 0;
    for (std::size_t end; (end = line.find('\n', begin)) != std::string::npos; begin = end + 1) {
      split.push_back(line.substr(begin, end - begin));
    }
    split.push_back(line.substr(begin));
  }
  return split;
}

bool is_blank_at(std::string_view line, std::size_t byte) {
  return unicode::is_white_space(utf8::decode(line, byte).code_point);
}

// The byte where the character before `byte` starts; expects a valid line and byte > 0.
std::size_t previous_character(std::string_view line, std::size_t byte) {
  do {
    --byte;
  } while (byte > 0 && (static_cast<unsigned char>(line[byte]) & 0xC0u) == 0x80u);
  return byte;
}

bool is_vertical(Action action) {
  return action == Action::Up || action == Action::Down || action == Action::PageUp ||
         action == Action::PageDown;
}

}  // namespace

// Members initialize in declaration order, so columns_ gets the clamped tab width from settings_
// and words_ counts the checked lines.
EditBuffer::EditBuffer(std::vector<std::string> lines, EditSettings settings)
    : settings_{.tab_width = std::max<std::size_t>(settings.tab_width, 1),
                .history_size = settings.history_size},
      lines_(checked_lines(std::move(lines))),
      words_(count_words(lines_)),
      columns_(settings_.tab_width),
      history_(settings.history_size) {}

bool EditBuffer::input(const tui::KeyEvent& key, std::size_t page_rows) {
  const std::optional<Action> action = action_for(key);
  if (!action) return false;
  // Only up and down moves keep the goal column; page_rows is raised to 1 so a page move always
  // moves.
  if (!is_vertical(*action)) goal_column_.reset();
  apply(*action, key.code.ch, std::max<std::size_t>(page_rows, 1));
  return true;
}

void EditBuffer::move_to(Cursor to) {
  goal_column_.reset();
  cursor_.row = std::min(to.row, lines_.size() - 1);
  cursor_.column = std::min(to.column, line_length(cursor_.row));
}

void EditBuffer::apply(Action action, char32_t typed, std::size_t page_rows) {
  const Cursor at = cursor_;
  switch (action) {
    case Action::InsertCharacter: {
      std::string text;
      utf8::append(text, typed);
      replace(at, at, text);
      break;
    }
    case Action::SplitLine:
      replace(at, at, "\n");
      break;
    case Action::InsertTab: {
      // Pads with spaces to the next stop by display cells: with tab_width 4 at cell 6, 4 - 6 % 4
      // = 2 spaces reach cell 8.
      const std::size_t cells = place_of(at).cells;
      replace(at, at, std::string(settings_.tab_width - cells % settings_.tab_width, ' '));
      break;
    }
    case Action::DeleteBack:
      // At column 0 of a later row, before() is the previous line's end, so the line feed goes and
      // the lines join.
      if (at != Cursor{}) replace(before(at), at, "");
      break;
    case Action::DeleteForward:
      if (at != text_end()) replace(at, after(at), "");
      break;
    case Action::KillToLineEnd:
      // At the line's end the line feed is killed instead; at the text's end after() returns the
      // cursor itself and kill does nothing.
      if (at.column < line_length(at.row)) {
        kill(at, {at.row, line_length(at.row)});
      } else {
        kill(at, after(at));
      }
      break;
    case Action::KillToLineStart:
      kill({at.row, 0}, at);
      break;
    case Action::KillWordBack:
      kill(previous_word_start(motion_text(), at), at);
      break;
    case Action::KillWordForward:
      kill(at, next_word_end(motion_text(), at));
      break;
    case Action::Yank:
      if (!yank_.empty()) replace(at, at, yank_);
      break;
    case Action::Undo:
      undo();
      break;
    case Action::Redo:
      redo();
      break;
    case Action::Left:
      cursor_ = before(at);
      break;
    case Action::Right:
      cursor_ = after(at);
      break;
    case Action::Up:
      move_rows(1, false);
      break;
    case Action::Down:
      move_rows(1, true);
      break;
    case Action::PageUp:
      move_rows(page_rows, false);
      break;
    case Action::PageDown:
      move_rows(page_rows, true);
      break;
    case Action::LineStart:
      cursor_.column = 0;
      break;
    case Action::LineEnd:
      cursor_.column = line_length(at.row);
      break;
    case Action::WordBack:
      cursor_ = previous_word_start(motion_text(), at);
      break;
    case Action::WordForward:
      cursor_ = next_word_start(motion_text(), at);
      break;
    case Action::ParagraphBack:
      cursor_ = previous_paragraph(motion_text(), at);
      break;
    case Action::ParagraphForward:
      cursor_ = next_paragraph(motion_text(), at);
      break;
    case Action::TextStart:
      cursor_ = {};
      break;
    case Action::TextEnd:
      cursor_ = text_end();
      break;
  }
}

std::string EditBuffer::replace(Cursor start, Cursor end, std::string_view text) {
  std::string removed = splice(start, end, text);
  // Both the cursor from before the edit and the one after the inserted text are recorded, for
  // undo and redo to restore.
  const Cursor before_edit = cursor_;
  cursor_ = end_of_text(start, text);
  history_.record({start, removed, std::string(text), before_edit, cursor_});
  return removed;
}

std::string EditBuffer::splice(Cursor start, Cursor end, std::string_view text) {
  const BytePosition from{start.row, place_of(start).byte};
  const BytePosition to{end.row, place_of(end).byte};
  // first and last refer into lines_ and are read only here, before remove_text and insert_text
  // change the lines.
  const std::string& first = lines_[from.row];
  const std::string& last = lines_[to.row];
  // Whether the line's start or a blank precedes the range and whether a non-blank follows it,
  // which word_count_change takes with the removed and inserted text to adjust the count without
  // recounting.
  const WordSurroundings around{
      .blank_before = from.byte == 0 || is_blank_at(first, previous_character(first, from.byte)),
      .word_after = to.byte < last.size() && !is_blank_at(last, to.byte)};
  std::string removed = remove_text(lines_, from, to);
  insert_text(lines_, from, text);
  // Lines move when the range spans rows or the new text holds a feed; the index then drops every
  // later row too.
  const bool lines_moved = from.row != to.row || text.find('\n') != std::string_view::npos;
  columns_.edited(from.row, from.byte, lines_moved);
  // Changes not yet taken make one: from the first row they touch, and moving the rows
  // after it unless they all changed that one row in place.
  if (changes_ && (changes_->first != from.row || changes_->lines_moved || lines_moved)) {
    changes_ = ChangedRows{.first = std::min(changes_->first, from.row), .lines_moved = true};
  } else {
    changes_ = ChangedRows{.first = from.row, .lines_moved = lines_moved};
  }
  // The signed change goes through ptrdiff_t, so a removal lowers the count.
  words_ = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(words_) +
                                    word_count_change(removed, text, around));
  return removed;
}

void EditBuffer::kill(Cursor start, Cursor end) {
  // An empty range records no edit and keeps the previous yank text.
  if (start < end) yank_ = replace(start, end, "");
}

void EditBuffer::undo() {
  const Edit* edit = history_.take_undo();
  if (edit == nullptr) return;
  // The inserted text, ending where end_of_text finds it, is swapped back for the removed one;
  // splice bypasses the history, so undo records nothing new.
  splice(edit->start, end_of_text(edit->start, edit->inserted), edit->removed);
  cursor_ = edit->before;
}

void EditBuffer::redo() {
  const Edit* edit = history_.take_redo();
  if (edit == nullptr) return;
  splice(edit->start, end_of_text(edit->start, edit->removed), edit->inserted);
  cursor_ = edit->after;
}

void EditBuffer::move_rows(std::size_t rows, bool down) {
  const std::size_t goal = goal_column_.value_or(cursor_.column);
  const std::size_t last = lines_.size() - 1;
  // Steps are capped so the sum cannot overflow and up never goes below row 0. With goal column
  // 20, crossing a 5-character line puts the cursor at 5 and the next longer line back at 20.
  cursor_.row = down ? std::min(last, cursor_.row + std::min(rows, last))
                     : cursor_.row - std::min(rows, cursor_.row);
  cursor_.column = std::min(goal, line_length(cursor_.row));
  goal_column_ = goal;
}

std::size_t EditBuffer::line_length(std::size_t row) const {
  // Column npos walks to the line's end, whose column is the line's character count.
  return place_of({row, std::string::npos}).column;
}

LinePlace EditBuffer::place_of(Cursor at) const {
  return columns_.at_column(at.row, lines_[at.row], at.column);
}

GlyphPlace EditBuffer::glyph_of(Cursor at) const {
  return columns_.glyph_at(at.row, lines_[at.row], at.column);
}

MotionText EditBuffer::motion_text() const {
  // Motion helpers place cursors through this buffer's column index, so long lines resolve from
  // checkpoints.
  return {lines_, [this](Cursor at) { return place_of(at); }};
}

LinePlace EditBuffer::place_at_cells(std::size_t row, std::size_t cells) const {
  return columns_.at_cells(row, lines_[row], cells);
}

// At the text's start the same cursor comes back; after() does likewise at the text's end.
Cursor EditBuffer::before(Cursor at) const {
  if (at.column > 0) return {at.row, at.column - 1};
  if (at.row > 0) return {at.row - 1, line_length(at.row - 1)};
  return at;
}

Cursor EditBuffer::after(Cursor at) const {
  if (at.column < line_length(at.row)) return {at.row, at.column + 1};
  if (at.row + 1 < lines_.size()) return {at.row + 1, 0};
  return at;
}

Cursor EditBuffer::text_end() const {
  return {lines_.size() - 1, line_length(lines_.size() - 1)};
}

}  // namespace inkra::textarea
