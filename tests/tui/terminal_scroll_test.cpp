#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/buffer_assertions.h"
#include "tui/block.h"
#include "tui/clear.h"
#include "tui/emulated_screen.h"
#include "tui/terminal.h"
#include "tui/test_backend.h"

namespace inkra::tui {
namespace {

constexpr Color FG = rgb(192, 202, 245);
constexpr Color PANEL = rgb(26, 27, 38);
constexpr Color BAR = rgb(22, 22, 30);

// One frame of a text view like the editor's: numbered lines of text from line `first`,
// between a header row and a status row where the view has them, perhaps with a popup
// over the text.
struct View {
  int first = 0;
  bool header = true;
  bool status = true;
  bool popup = false;
  bool panel = true;  // the text rows on a background of their own
};

void draw_view(Frame& frame, const View& view) {
  Buffer& buffer = frame.buffer();
  const Rect area = frame.area();
  const std::uint16_t top = view.header ? 1 : 0;
  const auto bottom = static_cast<std::uint16_t>(area.height - (view.status ? 1 : 0));
  if (view.header)
    buffer.set_string({0, 0}, "\u25C6 A long post", {.fg = FG, .bg = BAR}, area.width);
  if (view.panel) {
    buffer.set_style({0, top, area.width, static_cast<std::uint16_t>(bottom - top)}, {.bg = PANEL});
  }
  for (std::uint16_t y = top; y < bottom; ++y) {
    const int line = view.first + y - top;
    const std::string text =
        std::to_string(line) + " caf\u00E9 \u4E16 line " + std::to_string(line);
    buffer.set_string({1, y}, text, {.fg = FG}, static_cast<std::uint16_t>(area.width - 2));
  }
  if (view.status) {
    buffer.set_string({0, static_cast<std::uint16_t>(area.height - 1)},
                      "line " + std::to_string(view.first), {.fg = FG, .bg = BAR}, area.width);
  }
  if (view.popup) {
    const Rect box{4, static_cast<std::uint16_t>(area.height / 2 - 1), 12, 3};
    frame.render_widget(Clear{}, box);
    frame.render_widget(Block{.borders = Borders::All, .style = {.bg = BAR}}, box);
  }
}

// A screen drawn frame by frame, on the test screen and on libvterm, with a fresh draw
// of each frame beside it.
class ScrollingScreens {
 public:
  explicit ScrollingScreens(Size size) : test_(size.width, size.height), emulated_(size) {}

  void resize(Size size) {
    test_.resize(size.width, size.height);
    emulated_.resize(size);
  }

  // Draws `view` on both screens and returns what the test screen received.
  std::string draw(const View& view) {
    const auto render = [&](Frame& frame) { draw_view(frame, view); };
    EXPECT_TRUE(test_terminal_.draw(render));
    EXPECT_TRUE(emulated_terminal_.draw(render));
    const Size size = *test_.size();
    // A terminal counting as the program does shows the frame itself.
    EXPECT_EQ(test::buffer_lines(test_.buffer()), test::buffer_lines(test_terminal_.last_buffer()));
    EXPECT_TRUE(test_.buffer().cells() == test_terminal_.last_buffer().cells());
    test::EmulatedScreen fresh(size);
    Terminal fresh_terminal(fresh);
    EXPECT_TRUE(fresh_terminal.draw(render));
    EXPECT_TRUE(emulated_.looks() == fresh.looks()) << "libvterm differs from a fresh draw";
    EXPECT_TRUE(emulated_.looks() == test::looks_of(test_terminal_.last_buffer()));
    return test_.take_written();
  }

 private:
  TestBackend test_;
  Terminal test_terminal_{test_};
  test::EmulatedScreen emulated_;
  Terminal emulated_terminal_{emulated_};
};

// Whether the bytes moved a band of rows (a scrolling region was set and given back).
bool scrolled(const std::string& bytes) {
  return bytes.find("r\x1b[") != std::string::npos && bytes.find("\x1b[r") != std::string::npos;
}

TEST(TerminalScroll, MovedRowsAreShiftedByTheTerminalAndTheScreenIsAFreshDraw) {
  struct Case {
    const char* name;
    View from;
    View to;
  };
  const Case cases[] = {
      {"down one line", {.first = 0}, {.first = 1}},
      {"up one line", {.first = 5}, {.first = 4}},
      {"down several lines", {.first = 0}, {.first = 3}},
      {"rows without a background", {.first = 0, .panel = false}, {.first = 1, .panel = false}},
      {"up several lines", {.first = 9}, {.first = 4}},
      {"popup over the text", {.first = 0, .popup = true}, {.first = 1, .popup = true}},
      {"popup opening as the text moves", {.first = 2}, {.first = 1, .popup = true}},
      {"band at the top edge", {.first = 0, .header = false}, {.first = 1, .header = false}},
      {"band at the bottom edge", {.first = 3, .status = false}, {.first = 2, .status = false}},
      {"whole screen",
       {.first = 0, .header = false, .status = false},
       {.first = 1, .header = false, .status = false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollingScreens screens({30, 12});
    const std::string first = screens.draw(c.from);
    const std::string moved = screens.draw(c.to);
    EXPECT_TRUE(scrolled(moved));
    EXPECT_LT(moved.size(), first.size()) << "only the rows coming in are drawn";
    // And back again, where the rows move the other way.
    EXPECT_TRUE(scrolled(screens.draw(c.from)));
  }
}

TEST(TerminalScroll, ScrollAfterAResizeMovesTheRowsOfTheNewSize) {
  ScrollingScreens screens({30, 12});
  screens.draw({.first = 0});
  screens.resize({24, 8});
  EXPECT_FALSE(scrolled(screens.draw({.first = 1}))) << "a new size is drawn whole";
  EXPECT_TRUE(scrolled(screens.draw({.first = 2})));
  screens.resize({24, 16});
  screens.draw({.first = 2});
  EXPECT_TRUE(scrolled(screens.draw({.first = 0})));
}

TEST(TerminalScroll, RowsThatDidNotMoveAreNotShifted) {
  ScrollingScreens screens({30, 12});
  screens.draw({.first = 0});
  EXPECT_FALSE(scrolled(screens.draw({.first = 0, .popup = true})));
  // One row like another by chance is not worth a shift.
  EXPECT_FALSE(scrolled(screens.draw({.first = 40})));
}

}  // namespace
}  // namespace inkra::tui
