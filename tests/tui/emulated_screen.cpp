/*
 * Turns both a Buffer and a libvterm screen into the same per-cell Look. Tests can then compare
 * what the program meant to draw with what a terminal shows after being fed its bytes.
 * EmulatedScreen is a Backend: write feeds bytes to libvterm's parser, flush emits pending damage,
 * and looks reads each cell back with its colours and attributes. A settermprop callback tracks
 * whether the cursor is shown. Both paths end in seen, which drops what a blank cell cannot show.
 */
#include "tui/emulated_screen.h"

#include "base/utf8.h"
#include "tui/style.h"

namespace inkra::test {
namespace {

// Reduces a Look to what is visible. An empty symbol, the second half of a wide glyph, compares as
// all defaults. A blank shows no foreground, bold or italic, so those are cleared, but fg is kept
// when reversed because reverse video shows the foreground as the background.
Look seen(Look look) {
  if (look.symbol.empty()) return {};
  if (look.symbol == " ") {
    look.bold = look.italic = false;
    if (!look.reversed) look.fg.reset();
  }
  return look;
}

}  // namespace

std::vector<Look> looks_of(const tui::Buffer& buffer) {
  std::vector<Look> out;
  for (const tui::Cell& cell : buffer.cells()) {
    out.push_back(seen({std::string(cell.symbol.view()), cell.style.fg, cell.style.bg,
                        tui::has(cell.style.modifiers, tui::Modifier::Bold),
                        tui::has(cell.style.modifiers, tui::Modifier::Italic),
                        tui::has(cell.style.modifiers, tui::Modifier::Reversed)}));
  }
  return out;
}

// libvterm starts at 1x1, and resize sets the real size last. The callbacks struct is a member
// passed with this as user data, so it lives as long as libvterm holds it, and settermprop casts
// the pointer back. Autowrap is turned off before any output arrives.
EmulatedScreen::EmulatedScreen(tui::Size size) : vt_(vterm_new(1, 1)) {
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  callbacks_.settermprop = &EmulatedScreen::settermprop;
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  vterm_screen_reset(screen_, 1);
  vterm_input_write(vt_, "\x1b[?7l", 5);
  resize(size);
}

EmulatedScreen::~EmulatedScreen() {
  vterm_free(vt_);
}

// size_ bounds the loops in looks. libvterm takes rows before columns.
void EmulatedScreen::resize(tui::Size size) {
  size_ = size;
  vterm_set_size(vt_, size.height, size.width);
}

Status EmulatedScreen::write(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  return {};
}

// Emits any damage libvterm has held back before the cells are read.
Status EmulatedScreen::flush() {
  vterm_screen_flush_damage(screen_);
  return {};
}

std::vector<Look> EmulatedScreen::looks() const {
  std::vector<Look> out;
  for (int y = 0; y < size_.height; ++y) {
    for (int x = 0; x < size_.width; ++x) {
      VTermScreenCell shown{};
      vterm_screen_get_cell(screen_, VTermPos{y, x}, &shown);
      Look look;
      // libvterm marks the second half of a wide glyph this way in chars[0]. Such a cell keeps the
      // empty symbol that Look uses for that half.
      if (shown.chars[0] != 0xFFFFFFFFu) {
        // Up to VTERM_MAX_CHARS_PER_CELL code points, ending early at a 0, are encoded back to
        // UTF-8 so combining marks stay with their base.
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && shown.chars[i] != 0; ++i) {
          utf8::append(look.symbol, shown.chars[i]);
        }
        // An erased cell holds nothing, which shows as a blank.
        if (look.symbol.empty()) look.symbol = " ";
      }
      // Default colours map to nullopt, matching buffer cells whose style sets no colour.
      look.fg = rgb_of(shown.fg, true);
      look.bg = rgb_of(shown.bg, false);
      look.bold = shown.attrs.bold != 0;
      look.italic = shown.attrs.italic != 0;
      look.reversed = shown.attrs.reverse != 0;
      out.push_back(seen(look));
    }
  }
  return out;
}

// Returns nothing while the cursor is hidden. Otherwise it returns libvterm's row and column,
// swapped into Position's column-first order.
std::optional<tui::Position> EmulatedScreen::cursor() const {
  if (!cursor_visible_) return std::nullopt;
  VTermPos at{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &at);
  return tui::Position{static_cast<std::uint16_t>(at.col), static_cast<std::uint16_t>(at.row)};
}

// Only cursor visibility is recorded; every other property is acknowledged and ignored.
int EmulatedScreen::settermprop(VTermProp prop, VTermValue* value, void* self) {
  if (prop == VTERM_PROP_CURSORVISIBLE) {
    static_cast<EmulatedScreen*>(self)->cursor_visible_ = value->boolean != 0;
  }
  return 1;
}

// Palette and indexed colours are converted to RGB through the screen, so they compare equal to
// tui::rgb values.
std::optional<tui::Color> EmulatedScreen::rgb_of(VTermColor colour, bool foreground) const {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return std::nullopt;
  }
  vterm_screen_convert_color_to_rgb(screen_, &colour);
  return tui::rgb(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

}  // namespace inkra::test
