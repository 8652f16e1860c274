#include "textarea/key_bindings.h"

#include "base/utf8.h"

namespace inkra::textarea {
namespace {

using tui::KeyKind;
using tui::Modifiers;

std::optional<Action> control_character(char32_t c) {
  switch (c) {
    case U'h':
      return Action::DeleteBack;
    case U'd':
      return Action::DeleteForward;
    case U'k':
      return Action::KillToLineEnd;
    case U'j':
      return Action::KillToLineStart;
    case U'w':
      return Action::KillWordBack;
    case U'y':
      return Action::Yank;
    case U'u':
      return Action::Undo;
    case U'r':
      return Action::Redo;
    case U'b':
      return Action::Left;
    case U'p':
      return Action::Up;
    case U'n':
      return Action::Down;
    case U'a':
      return Action::LineStart;
    case U'e':
      return Action::LineEnd;
    case U'v':
      return Action::PageDown;
    default:
      return std::nullopt;
  }
}

std::optional<Action> alt_character(char32_t c) {
  switch (c) {
    case U'b':
      return Action::WordBack;
    case U'f':
      return Action::WordForward;
    case U'd':
      return Action::KillWordForward;
    case U'[':
      return Action::ParagraphBack;
    case U']':
      return Action::ParagraphForward;
    case U'<':
      return Action::TextStart;
    case U'>':
      return Action::TextEnd;
    case U'v':
      return Action::PageUp;
    default:
      return std::nullopt;
  }
}

// Only characters that can stand inside a line: no line breaks or other controls,
// no surrogates.
bool is_insertable(char32_t c) {
  return !utf8::is_control(c) && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

std::optional<Action> plain_key(const tui::KeyCode& code) {
  switch (code.kind) {
    case KeyKind::Char:
      if (is_insertable(code.ch)) return Action::InsertCharacter;
      return std::nullopt;
    case KeyKind::Enter:
      return Action::SplitLine;
    case KeyKind::Tab:
      return Action::InsertTab;
    case KeyKind::Backspace:
      return Action::DeleteBack;
    case KeyKind::Delete:
      return Action::DeleteForward;
    case KeyKind::Left:
      return Action::Left;
    case KeyKind::Right:
      return Action::Right;
    case KeyKind::Up:
      return Action::Up;
    case KeyKind::Down:
      return Action::Down;
    case KeyKind::Home:
      return Action::LineStart;
    case KeyKind::End:
      return Action::LineEnd;
    case KeyKind::PageUp:
      return Action::PageUp;
    case KeyKind::PageDown:
      return Action::PageDown;
    default:
      return std::nullopt;
  }
}

std::optional<Action> control_key(const tui::KeyCode& code) {
  switch (code.kind) {
    case KeyKind::Char:
      return control_character(code.ch);
    case KeyKind::Left:
      return Action::WordBack;
    case KeyKind::Right:
      return Action::WordForward;
    case KeyKind::Up:
      return Action::ParagraphBack;
    case KeyKind::Down:
      return Action::ParagraphForward;
    case KeyKind::Home:
      return Action::TextStart;
    case KeyKind::End:
      return Action::TextEnd;
    default:
      return std::nullopt;
  }
}

std::optional<Action> alt_key(const tui::KeyCode& code) {
  switch (code.kind) {
    case KeyKind::Char:
      return alt_character(code.ch);
    case KeyKind::Backspace:
      return Action::KillWordBack;
    case KeyKind::Delete:
      return Action::KillWordForward;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<Action> action_for(const tui::KeyEvent& key) {
  const bool control = has(key.modifiers, Modifiers::Control);
  const bool alt = has(key.modifiers, Modifiers::Alt);
  if (control && alt) return std::nullopt;
  if (control) return control_key(key.code);
  if (alt) return alt_key(key.code);
  return plain_key(key.code);
}

}  // namespace inkra::textarea
