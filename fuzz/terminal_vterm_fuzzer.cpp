#include <vterm.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf8.h"
#include "tui/backend.h"
#include "tui/terminal.h"

namespace {

using namespace inkra;

void check(bool condition) {
  if (!condition) std::abort();
}

// Reads the fuzzer's bytes as choices; past the end every choice is 0.
class Choices {
 public:
  explicit Choices(std::string_view bytes) : bytes_(bytes) {}
  bool done() const { return bytes_.empty(); }
  unsigned next(unsigned range) {
    if (bytes_.empty()) return 0;
    const auto byte = static_cast<unsigned char>(bytes_.front());
    bytes_.remove_prefix(1);
    return byte % range;
  }

 private:
  std::string_view bytes_;
};

// Pieces of text every terminal emulator lays out alike: no emoji sequences, where
// emulators differ among themselves. Controls and an invalid byte show as U+FFFD.
constexpr std::array<std::string_view, 14> PIECES = {
    "a",       "Z",      " ",      "~",      "\u4E16", "\u754C",  "\u00E9",
    "e\u0301", "\u25CF", "\u2500", "\u2502", "\n",     "\x1b[2J", "\xFF"};
constexpr std::array<tui::Color, 3> COLOURS = {tui::rgb(247, 118, 142), tui::rgb(22, 22, 30),
                                               tui::rgb(0, 0, 0)};

std::optional<tui::Color> colour(Choices& choices) {
  const unsigned pick = choices.next(COLOURS.size() + 1);
  if (pick == COLOURS.size()) return std::nullopt;
  return COLOURS[pick];
}

// A screen emulated by libvterm, fed every byte the terminal writes.
class EmulatedScreen final : public tui::Backend {
 public:
  EmulatedScreen() : vt_(vterm_new(1, 1)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.settermprop = &EmulatedScreen::settermprop;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
  }
  ~EmulatedScreen() override { vterm_free(vt_); }
  EmulatedScreen(const EmulatedScreen&) = delete;
  EmulatedScreen& operator=(const EmulatedScreen&) = delete;

  void resize(tui::Size size) {
    size_ = size;
    vterm_set_size(vt_, size.height, size.width);
  }

  Result<tui::Size> size() override { return size_; }
  Status write(std::string_view bytes) override {
    vterm_input_write(vt_, bytes.data(), bytes.size());
    return {};
  }
  Status flush() override {
    vterm_screen_flush_damage(screen_);
    return {};
  }

  // Aborts unless the emulated screen shows exactly `buffer`, colours, attributes and
  // the cursor included.
  void expect_shows(const tui::Buffer& buffer, std::optional<tui::Position> cursor) const {
    const tui::Rect area = buffer.area();
    for (std::uint16_t y = 0; y < area.height; ++y) {
      for (std::uint16_t x = 0; x < area.width; ++x) {
        const tui::Cell& cell = *buffer.cell({x, y});
        VTermScreenCell shown{};
        vterm_screen_get_cell(screen_, VTermPos{y, x}, &shown);
        if (cell.is_continuation()) {
          check(shown.chars[0] == 0xFFFFFFFFu);
          continue;
        }
        // An erased cell holds nothing, which shows as a blank.
        const std::string shown_symbol = symbol_of(shown);
        check(shown_symbol == cell.symbol || (cell.symbol == " " && shown_symbol.empty()));
        check(rgb_of(shown.fg, true) == cell.style.fg);
        check(rgb_of(shown.bg, false) == cell.style.bg);
        check((shown.attrs.bold != 0) == tui::has(cell.style.modifiers, tui::Modifier::Bold));
        check((shown.attrs.italic != 0) == tui::has(cell.style.modifiers, tui::Modifier::Italic));
        check((shown.attrs.reverse != 0) ==
              tui::has(cell.style.modifiers, tui::Modifier::Reversed));
      }
    }
    check(cursor_visible_ == cursor.has_value());
    if (cursor) {
      VTermPos at{};
      vterm_state_get_cursorpos(vterm_obtain_state(vt_), &at);
      check(at.row == cursor->y && at.col == cursor->x);
    }
  }

 private:
  static int settermprop(VTermProp prop, VTermValue* value, void* self) {
    if (prop == VTERM_PROP_CURSORVISIBLE) {
      static_cast<EmulatedScreen*>(self)->cursor_visible_ = value->boolean != 0;
    }
    return 1;
  }

  static std::string symbol_of(const VTermScreenCell& cell) {
    std::string out;
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
      utf8::append(out, cell.chars[i]);
    }
    return out;
  }

  std::optional<tui::Color> rgb_of(VTermColor colour, bool foreground) const {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
      return std::nullopt;
    }
    vterm_screen_convert_color_to_rgb(screen_, &colour);
    return tui::rgb(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
  }

  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  tui::Size size_{1, 1};
  bool cursor_visible_ = true;
};

// One frame from the choices: a few texts at places and styles, perhaps a cursor.
void render(Choices& choices, tui::Frame& frame) {
  const tui::Rect area = frame.area();
  const unsigned texts = choices.next(8);
  for (unsigned t = 0; t < texts && !area.is_empty(); ++t) {
    const tui::Position at{static_cast<std::uint16_t>(choices.next(area.width)),
                           static_cast<std::uint16_t>(choices.next(area.height))};
    tui::Style style{.fg = colour(choices), .bg = colour(choices)};
    style.modifiers = static_cast<tui::Modifier>(choices.next(8));
    std::string text;
    const unsigned pieces = choices.next(12);
    for (unsigned p = 0; p < pieces; ++p) text += PIECES[choices.next(PIECES.size())];
    frame.buffer().set_string(at, text, style, static_cast<std::uint16_t>(choices.next(40)));
  }
  if (choices.next(2) == 1 && !area.is_empty()) {
    frame.set_cursor_position({static_cast<std::uint16_t>(choices.next(area.width)),
                               static_cast<std::uint16_t>(choices.next(area.height))});
  }
}

}  // namespace

// Whatever frames and sizes follow each other, the emulated screen shows exactly the
// cells the terminal last drew.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Choices choices(std::string_view(reinterpret_cast<const char*>(data), size));
  EmulatedScreen screen;
  tui::Terminal terminal(screen);
  for (int frame = 0; frame < 16 && !choices.done(); ++frame) {
    if (frame == 0 || choices.next(4) == 0) {
      screen.resize({static_cast<std::uint16_t>(1 + choices.next(30)),
                     static_cast<std::uint16_t>(1 + choices.next(10))});
    }
    std::optional<tui::Position> cursor;
    check(terminal
              .draw([&](tui::Frame& f) {
                render(choices, f);
                cursor = f.cursor_position();
              })
              .has_value());
    screen.expect_shows(terminal.last_buffer(), cursor);
  }
  return 0;
}
