/*
 * Maps a key press to an editor action. A plain character that may stand inside a line inserts
 * itself. Any other key is looked up in a fixed table by its kind, its character and the one
 * modifier held, and the first row that matches gives the action. Holding Control and Alt together
 * matches nothing.
 */
#include "textarea/key_bindings.h"

#include <array>

#include "base/utf8.h"

namespace inkra::textarea {
namespace {

using tui::KeyKind;
using tui::Modifiers;

// Which of the modifiers that change a binding is held; Shift never does.
enum class Held { Nothing, Control, Alt };

// One table row: the key kind, the character for Char keys (zero otherwise, and not compared), the
// single modifier that must be held, and the action it gives.
struct Binding {
  KeyKind kind;
  char32_t ch;  // for KeyKind::Char only
  Held held;
  Action action;
};

// Several keys may give one action, such as Backspace and Control-h for DeleteBack, but no kind,
// character and modifier triple appears twice, so row order never decides between rows.
constexpr std::array BINDINGS{
    Binding{KeyKind::Enter, 0, Held::Nothing, Action::SplitLine},
    Binding{KeyKind::Tab, 0, Held::Nothing, Action::InsertTab},
    Binding{KeyKind::Backspace, 0, Held::Nothing, Action::DeleteBack},
    Binding{KeyKind::Char, U'h', Held::Control, Action::DeleteBack},
    Binding{KeyKind::Delete, 0, Held::Nothing, Action::DeleteForward},
    Binding{KeyKind::Char, U'd', Held::Control, Action::DeleteForward},
    Binding{KeyKind::Char, U'k', Held::Control, Action::KillToLineEnd},
    Binding{KeyKind::Char, U'j', Held::Control, Action::KillToLineStart},
    Binding{KeyKind::Char, U'w', Held::Control, Action::KillWordBack},
    Binding{KeyKind::Backspace, 0, Held::Alt, Action::KillWordBack},
    Binding{KeyKind::Char, U'd', Held::Alt, Action::KillWordForward},
    Binding{KeyKind::Delete, 0, Held::Alt, Action::KillWordForward},
    Binding{KeyKind::Char, U'y', Held::Control, Action::Yank},
    Binding{KeyKind::Char, U'u', Held::Control, Action::Undo},
    Binding{KeyKind::Char, U'r', Held::Control, Action::Redo},
    Binding{KeyKind::Left, 0, Held::Nothing, Action::Left},
    Binding{KeyKind::Char, U'b', Held::Control, Action::Left},
    Binding{KeyKind::Right, 0, Held::Nothing, Action::Right},
    Binding{KeyKind::Up, 0, Held::Nothing, Action::Up},
    Binding{KeyKind::Char, U'p', Held::Control, Action::Up},
    Binding{KeyKind::Down, 0, Held::Nothing, Action::Down},
    Binding{KeyKind::Char, U'n', Held::Control, Action::Down},
    Binding{KeyKind::Home, 0, Held::Nothing, Action::LineStart},
    Binding{KeyKind::Char, U'a', Held::Control, Action::LineStart},
    Binding{KeyKind::End, 0, Held::Nothing, Action::LineEnd},
    Binding{KeyKind::Char, U'e', Held::Control, Action::LineEnd},
    Binding{KeyKind::Char, U'b', Held::Alt, Action::WordBack},
    Binding{KeyKind::Left, 0, Held::Control, Action::WordBack},
    Binding{KeyKind::Char, U'f', Held::Alt, Action::WordForward},
    Binding{KeyKind::Right, 0, Held::Control, Action::WordForward},
    Binding{KeyKind::Char, U'[', Held::Alt, Action::ParagraphBack},
    Binding{KeyKind::Up, 0, Held::Control, Action::ParagraphBack},
    Binding{KeyKind::Char, U']', Held::Alt, Action::ParagraphForward},
    Binding{KeyKind::Down, 0, Held::Control, Action::ParagraphForward},
    Binding{KeyKind::Char, U'<', Held::Alt, Action::TextStart},
    Binding{KeyKind::Home, 0, Held::Control, Action::TextStart},
    Binding{KeyKind::Char, U'>', Held::Alt, Action::TextEnd},
    Binding{KeyKind::End, 0, Held::Control, Action::TextEnd},
    Binding{KeyKind::PageUp, 0, Held::Nothing, Action::PageUp},
    Binding{KeyKind::Char, U'v', Held::Alt, Action::PageUp},
    Binding{KeyKind::PageDown, 0, Held::Nothing, Action::PageDown},
    Binding{KeyKind::Char, U'v', Held::Control, Action::PageDown},
};

// Only characters that can stand inside a line: no line breaks or other controls,
// no surrogates.
bool is_insertable(char32_t c) {
  // Rejects control characters, values above U+10FFFF and the surrogate range D800 to DFFF, none
  // of which can be stored in a line as valid UTF-8.
  return !utf8::is_control(c) && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

}  // namespace

std::optional<Action> action_for(const tui::KeyEvent& key) {
  const bool control = has(key.modifiers, Modifiers::Control);
  const bool alt = has(key.modifiers, Modifiers::Alt);
  // A press with both Control and Alt is not read as either one; it is ignored.
  if (control && alt) return std::nullopt;
  // Folds the modifier bits into one Held value; any other bit, Shift among them, is not looked
  // at.
  const Held held = control ? Held::Control : alt ? Held::Alt : Held::Nothing;
  // A character with no modifier never reaches the table: it inserts itself when it is insertable,
  // and is otherwise ignored.
  if (held == Held::Nothing && key.code.kind == KeyKind::Char) {
    if (is_insertable(key.code.ch)) return Action::InsertCharacter;
    return std::nullopt;
  }
  // A linear scan; `ch` is compared only for Char keys, so Enter with nothing held matches its row
  // whatever `ch` holds.
  for (const Binding& binding : BINDINGS) {
    if (binding.kind == key.code.kind && binding.held == held &&
        (binding.kind != KeyKind::Char || binding.ch == key.code.ch)) {
      return binding.action;
    }
  }
  return std::nullopt;
}

}  // namespace inkra::textarea
