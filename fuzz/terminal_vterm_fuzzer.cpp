#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tui/backend.h"
#include "tui/emulated_screen.h"
#include "tui/terminal.h"
#include "tui/test_backend.h"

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
constexpr std::array<std::string_view, 14> AGREED_PIECES = {
    "a",       "Z",      " ",      "~",      "\u4E16", "\u754C",  "\u00E9",
    "e\u0301", "\u25CF", "\u2500", "\u2502", "\n",     "\x1b[2J", "\xFF"};
// Pieces whose width terminals disagree on, or that a terminal may paint nowhere or
// join onto the next thing it prints.
constexpr std::array<std::string_view, 14> TRICKY_PIECES = {
    "\U0001F44D\U0001F3FD",                        // skin-tone pair
    "\U0001F1EB\U0001F1F7",                        // flag
    "\U0001F1E9",                                  // lone regional indicator
    "1\uFE0F\u20E3",                               // keycap
    "\u2764\uFE0F",                                // VS16
    "\U0001F468\u200D",                            // dangling joiner
    "\U0001F469\u200D\U0001F469\u200D\U0001F467",  // family
    "\u00AD",                                      // soft hyphen
    "\u2028",                                      // line separator
    "\u1161",                                      // Hangul vowel jamo
    "\u1100",                                      // Hangul leading jamo, wide
    "\U0001FAE8",                                  // emoji newer than older tables
    "\u0301",                                      // combining mark
    "\u200D",                                      // joiner alone
};
constexpr std::array<tui::Color, 3> COLOURS = {tui::rgb(247, 118, 142), tui::rgb(22, 22, 30),
                                               tui::rgb(0, 0, 0)};

std::optional<tui::Color> colour(Choices& choices) {
  const unsigned pick = choices.next(COLOURS.size() + 1);
  if (pick == COLOURS.size()) return std::nullopt;
  return COLOURS[pick];
}

// A screen whose cells and cursor a test can read.
class Screen : public tui::Backend {
 public:
  virtual void resize(tui::Size size) = 0;
  virtual std::vector<test::Look> looks() const = 0;
  virtual std::optional<tui::Position> cursor() const = 0;
};

class VtermScreen final : public Screen {
 public:
  void resize(tui::Size size) override { screen_.resize(size); }
  Result<tui::Size> size() override { return screen_.size(); }
  Status write(std::string_view bytes) override { return screen_.write(bytes); }
  Status flush() override { return screen_.flush(); }
  std::vector<test::Look> looks() const override { return screen_.looks(); }
  std::optional<tui::Position> cursor() const override { return screen_.cursor(); }

 private:
  test::EmulatedScreen screen_;
};

// The in-memory test screen, at the program's widths or at an older table's.
class TableScreen final : public Screen {
 public:
  explicit TableScreen(bool older_table) {
    if (older_table) screen_.draw_by_older_table();
  }
  void resize(tui::Size size) override { screen_.resize(size.width, size.height); }
  Result<tui::Size> size() override { return screen_.size(); }
  Status write(std::string_view bytes) override {
    screen_.take_written();
    return screen_.write(bytes);
  }
  Status flush() override { return screen_.flush(); }
  std::vector<test::Look> looks() const override { return test::looks_of(screen_.buffer()); }
  std::optional<tui::Position> cursor() const override { return screen_.cursor(); }

 private:
  tui::TestBackend screen_{1, 1};
};

enum class Kind { Emulated, ProgramWidths, OlderTable };

std::unique_ptr<Screen> make_screen(Kind kind) {
  if (kind == Kind::Emulated) return std::make_unique<VtermScreen>();
  return std::make_unique<TableScreen>(kind == Kind::OlderTable);
}

// One frame: its cells, its cursor, and whether a piece terminals disagree on is in it.
struct Scene {
  tui::Buffer cells;
  std::optional<tui::Position> cursor;
  bool tricky = false;
};

// A few texts at places and styles over `scene`, perhaps a cursor.
void add_texts(Choices& choices, Scene& scene) {
  const tui::Rect area = scene.cells.area();
  const unsigned texts = choices.next(8);
  for (unsigned t = 0; t < texts && !area.is_empty(); ++t) {
    const tui::Position at{static_cast<std::uint16_t>(choices.next(area.width)),
                           static_cast<std::uint16_t>(choices.next(area.height))};
    tui::Style style{.fg = colour(choices), .bg = colour(choices)};
    style.modifiers = static_cast<tui::Modifier>(choices.next(8));
    std::string text;
    const unsigned pieces = choices.next(12);
    for (unsigned p = 0; p < pieces; ++p) {
      const unsigned pick = choices.next(AGREED_PIECES.size() + TRICKY_PIECES.size());
      if (pick < AGREED_PIECES.size()) {
        text += AGREED_PIECES[pick];
      } else {
        text += TRICKY_PIECES[pick - AGREED_PIECES.size()];
        scene.tricky = true;
      }
    }
    scene.cells.set_string(at, text, style, static_cast<std::uint16_t>(choices.next(40)));
  }
  scene.cursor.reset();
  if (choices.next(2) == 1 && !area.is_empty()) {
    scene.cursor = tui::Position{static_cast<std::uint16_t>(choices.next(area.width)),
                                 static_cast<std::uint16_t>(choices.next(area.height))};
  }
}

// Moves the rows of a band of the scene up or down by a few rows, as a scrolling view
// does; the rows coming in are blank.
void scroll(Choices& choices, Scene& scene) {
  const tui::Rect area = scene.cells.area();
  const int top = static_cast<int>(choices.next(area.height));
  const int bottom =
      top + 1 + static_cast<int>(choices.next(static_cast<unsigned>(area.height - top)));
  const int by = static_cast<int>(choices.next(7)) - 3;
  const tui::Buffer before = scene.cells;
  for (int y = top; y < bottom; ++y) {
    const int from = y + by;
    for (std::uint16_t x = 0; x < area.width; ++x) {
      const tui::Position p{x, static_cast<std::uint16_t>(y)};
      *scene.cells.cell(p) = from >= top && from < bottom
                                 ? *before.cell({x, static_cast<std::uint16_t>(from)})
                                 : tui::Cell{};
    }
  }
}

// Draws `scene` through `terminal`.
void draw(tui::Terminal& terminal, const Scene& scene) {
  check(terminal
            .draw([&](tui::Frame& f) {
              f.buffer() = scene.cells;
              if (scene.cursor) f.set_cursor_position(*scene.cursor);
            })
            .has_value());
}

}  // namespace

// Whatever frames, scrolls and sizes follow each other, a screen drawn frame by frame
// looks exactly as a fresh screen given only the last frame, on libvterm, on a screen
// counting as the program does and on one with an older width table. Where the frame
// holds only pieces every emulator lays out alike, libvterm shows exactly its cells.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Choices choices(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::array<Kind, 3> kinds = {Kind::Emulated, Kind::ProgramWidths, Kind::OlderTable};
  std::vector<std::unique_ptr<Screen>> screens;
  std::vector<std::unique_ptr<tui::Terminal>> terminals;
  for (const Kind kind : kinds) {
    screens.push_back(make_screen(kind));
    terminals.push_back(std::make_unique<tui::Terminal>(*screens.back()));
  }
  Scene scene;
  for (int frame = 0; frame < 16 && !choices.done(); ++frame) {
    const unsigned step = frame == 0 ? 0 : choices.next(8);
    if (step == 0) {
      const tui::Size area{static_cast<std::uint16_t>(1 + choices.next(30)),
                           static_cast<std::uint16_t>(1 + choices.next(10))};
      // A terminal whose size stays the same keeps what it shows.
      if (tui::Rect{0, 0, area.width, area.height} != scene.cells.area()) {
        for (const auto& screen : screens) screen->resize(area);
      }
      scene.cells.resize({0, 0, area.width, area.height});
      scene.tricky = false;
    } else if (step == 1) {
      scene.cells.reset();
      scene.tricky = false;
    } else if (step <= 4) {
      scroll(choices, scene);
    }
    add_texts(choices, scene);
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      draw(*terminals[k], scene);
      const std::unique_ptr<Screen> fresh_screen = make_screen(kinds[k]);
      fresh_screen->resize({scene.cells.area().width, scene.cells.area().height});
      tui::Terminal fresh(*fresh_screen);
      draw(fresh, scene);
      check(screens[k]->looks() == fresh_screen->looks());
      check(screens[k]->cursor() == scene.cursor);
    }
    if (!scene.tricky) check(screens.front()->looks() == test::looks_of(scene.cells));
  }
  return 0;
}
