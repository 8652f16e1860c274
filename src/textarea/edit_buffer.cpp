#include "textarea/edit_buffer.h"

#include <algorithm>
#include <utility>

#include "base/utf8.h"
#include "textarea/line_columns.h"
#include "textarea/text_lines.h"
#include "textarea/word_motion.h"

namespace inkra::textarea {
namespace {

// Keeps the one invariant the splicing relies on: no line holds a line feed.
void append_split(std::vector<std::string>& out, std::string line) {
  if (!utf8::is_valid(line)) line = utf8::to_valid(line);
  if (line.find('\n') == std::string::npos) {
    out.push_back(std::move(line));
    return;
  }
  std::size_t begin = 0;
  for (std::size_t end; (end = line.find('\n', begin)) != std::string::npos; begin = end + 1) {
    out.push_back(line.substr(begin, end - begin));
  }
  out.push_back(line.substr(begin));
}

bool is_vertical(Action action) {
  return action == Action::Up || action == Action::Down || action == Action::PageUp ||
         action == Action::PageDown;
}

}  // namespace

EditBuffer::EditBuffer(std::vector<std::string> lines, EditSettings settings)
    : settings_(settings), history_(settings.history_size) {
  settings_.tab_width = std::max<std::size_t>(settings_.tab_width, 1);
  lines_.reserve(lines.size());
  for (std::string& line : lines) append_split(lines_, std::move(line));
  if (lines_.empty()) lines_.emplace_back();
}

bool EditBuffer::input(const tui::KeyEvent& key, std::size_t page_rows) {
  const std::optional<Action> action = action_for(key);
  if (!action) return false;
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
      const std::size_t cells = display_column(lines_[at.row], at.column, settings_.tab_width);
      replace(at, at, std::string(settings_.tab_width - cells % settings_.tab_width, ' '));
      break;
    }
    case Action::DeleteBack:
      if (at != Cursor{}) replace(before(at), at, "");
      break;
    case Action::DeleteForward:
      if (at != text_end()) replace(at, after(at), "");
      break;
    case Action::KillToLineEnd:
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
      kill(previous_word_start(lines_, at), at);
      break;
    case Action::KillWordForward:
      kill(at, next_word_end(lines_, at));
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
      cursor_ = previous_word_start(lines_, at);
      break;
    case Action::WordForward:
      cursor_ = next_word_start(lines_, at);
      break;
    case Action::ParagraphBack:
      cursor_ = previous_paragraph(lines_, at);
      break;
    case Action::ParagraphForward:
      cursor_ = next_paragraph(lines_, at);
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
  std::string removed = remove_text(lines_, start, end);
  const Cursor before_edit = cursor_;
  cursor_ = insert_text(lines_, start, text);
  history_.record({start, removed, std::string(text), before_edit, cursor_});
  return removed;
}

void EditBuffer::kill(Cursor start, Cursor end) {
  if (start < end) yank_ = replace(start, end, "");
}

void EditBuffer::undo() {
  const Edit* edit = history_.take_undo();
  if (edit == nullptr) return;
  remove_text(lines_, edit->start, end_of_text(edit->start, edit->inserted));
  insert_text(lines_, edit->start, edit->removed);
  cursor_ = edit->before;
}

void EditBuffer::redo() {
  const Edit* edit = history_.take_redo();
  if (edit == nullptr) return;
  remove_text(lines_, edit->start, end_of_text(edit->start, edit->removed));
  insert_text(lines_, edit->start, edit->inserted);
  cursor_ = edit->after;
}

void EditBuffer::move_rows(std::size_t rows, bool down) {
  const std::size_t goal = goal_column_.value_or(cursor_.column);
  const std::size_t last = lines_.size() - 1;
  cursor_.row = down ? std::min(last, cursor_.row + std::min(rows, last))
                     : cursor_.row - std::min(rows, cursor_.row);
  cursor_.column = std::min(goal, line_length(cursor_.row));
  goal_column_ = goal;
}

std::size_t EditBuffer::line_length(std::size_t row) const {
  return utf8::char_count(lines_[row]);
}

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
