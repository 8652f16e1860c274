#pragma once

#include <optional>

#include "tui/key.h"

namespace inkra::textarea {

// What a key press asks the text area to do.
enum class Action {
  InsertCharacter,
  SplitLine,
  InsertTab,
  DeleteBack,
  DeleteForward,
  KillToLineEnd,
  KillToLineStart,
  KillWordBack,
  KillWordForward,
  Yank,
  Undo,
  Redo,
  Left,
  Right,
  Up,
  Down,
  LineStart,
  LineEnd,
  WordBack,
  WordForward,
  ParagraphBack,
  ParagraphForward,
  TextStart,
  TextEnd,
  PageUp,
  PageDown,
};

// The default binding of a key press; none for a key the text area ignores. Shift is
// not looked at, except that it may have given the character its case.
std::optional<Action> action_for(const tui::KeyEvent& key);

}  // namespace inkra::textarea
