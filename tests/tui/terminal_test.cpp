/*
 * Tests how Terminal turns frames into terminal bytes, using a TestBackend that records what is
 * written and keeps a simulated screen. Each draw runs the render callback on a Frame, then writes
 * only the cells that differ from the last buffer it drew. The fixture's draw() returns and drains
 * the written bytes, so each expectation sees one frame's output. The checks cover exact escape
 * sequences (cursor moves, SGR colour and modifier changes, clear, cursor visibility) and whether
 * the backend's screen matches the terminal's last buffer. They also cover failed writes, unusable
 * sizes and a zero-sized screen.
 */
#include "tui/terminal.h"

#include <gtest/gtest.h>

#include <string>

#include "base/unicode.h"
#include "support/buffer_assertions.h"
#include "tui/block.h"
#include "tui/display_width.h"
#include "tui/paragraph.h"
#include "tui/test_backend.h"

namespace inkra::tui {
namespace {

using test::expect_lines;

constexpr Color RED = rgb(247, 118, 142);
constexpr Color BLUE = rgb(122, 162, 247);
constexpr Color BG = rgb(22, 22, 30);
// SGR reset, then erase the whole display. The first frame, a resize and the frame after a failed
// write all begin with it.
constexpr std::string_view CLEAR = "\x1b[0m\x1b[2J";
// Hides the cursor. A frame that sets no cursor position ends with this if the cursor was not
// already hidden.
constexpr std::string_view HIDE = "\x1b[?25l";

// What a terminal shows must be exactly the cells last drawn.
void expect_screen_shows(const TestBackend& backend, const Terminal& terminal) {
  // The text lines are compared first, so a failure message is readable. The cells are then
  // compared directly, which also catches style differences.
  EXPECT_EQ(test::buffer_lines(backend.buffer()), test::buffer_lines(terminal.last_buffer()));
  EXPECT_TRUE(backend.buffer().cells() == terminal.last_buffer().cells());
}

class TerminalTest : public ::testing::Test {
 protected:
  // Draws a frame and returns the bytes it wrote.
  std::string draw(const std::function<void(Frame&)>& render) {
    EXPECT_TRUE(terminal.draw(render).has_value());
    // Draining the bytes here means the next call sees only its own frame.
    return backend.take_written();
  }

  TestBackend backend{10, 3};
  Terminal terminal{backend};
};

// Renders nothing, so every cell is blank. Tests draw it first so that the next frame is diffed
// against spaces.
void blank(Frame&) {}

TEST_F(TerminalTest, FirstFrameClearsAndWritesOnlyWhatIsNotBlank) {
  const std::string bytes = draw([](Frame& frame) {
    frame.buffer().set_string({8, 1}, "ab", {}, 2);
  });
  // Buffer position (8,1) becomes the 1-based move 2;9H. The cleared screen is already blank, so
  // no other cell costs a byte.
  EXPECT_EQ(bytes, std::string(CLEAR) + "\x1b[2;9Hab" + std::string(HIDE));
}

TEST_F(TerminalTest, UnchangedFrameWritesNothing) {
  const auto render = [](Frame& frame) {
    // A bordered block with a background fills all 10x3 cells, so every cell is non-blank.
    frame.render_widget(Paragraph{.lines = {Line("hello", {.fg = RED})},
                                  .block = Block{.borders = Borders::All, .style = {.bg = BG}}},
                        frame.area());
  };
  draw(render);
  EXPECT_EQ(draw(render), "");
  const auto with_cursor = [&](Frame& frame) {
    render(frame);
    frame.set_cursor_position({3, 1});
  };
  // No cell changed, so only the move to (3,1), as 2;4H, and the show-cursor code are sent.
  EXPECT_EQ(draw(with_cursor), "\x1b[2;4H\x1b[?25h");
  // The cursor position is remembered like the cells, so repeating it costs nothing.
  EXPECT_EQ(draw(with_cursor), "");
}

TEST_F(TerminalTest, OneChangedCellWritesAMoveTheColourAndTheCharacter) {
  draw(blank);
  EXPECT_EQ(draw([](Frame& frame) {
              // (4,2) becomes 3;5H, and the foreground is sent as 24-bit colour with 38;2;r;g;b.
              frame.buffer().set_string({4, 2}, "x", {.fg = RED}, 1);
            }),
            "\x1b[3;5H\x1b[38;2;247;118;142mx");
  // Changing it back resets the colour it no longer has.
  EXPECT_EQ(draw(blank), "\x1b[3;5H\x1b[0m ");
}

TEST_F(TerminalTest, MovesOnlyWhereTheNextChangeDoesNotFollowTheLast) {
  draw(blank);
  // "ab" needs one move. 世 at column 5 takes columns 5-6, yet c at column 7 still gets its own
  // 1;8H, so the renderer does not rely on the terminal's advance after a non-ASCII glyph. "d"
  // begins a new row and gets 2;1H.
  EXPECT_EQ(draw([](Frame& frame) {
              frame.buffer().set_string({0, 0}, "ab", {}, 10);
              frame.buffer().set_string({5, 0}, "世c", {}, 10);
              frame.buffer().set_string({0, 1}, "d", {}, 10);
            }),
            // A glyph past ASCII goes over blanks, so a terminal painting it nowhere
            // shows no old text.
            "\x1b[1;1Hab\x1b[1;6H  \b\b世\x1b[1;8Hc\x1b[2;1Hd");
}

// draw_as makes the simulated terminal give a glyph a chosen number of cells. The buffer still
// lays the glyph out by the program's own widths.
TEST_F(TerminalTest, RowLandsInItsColumnsWhateverWidthTheTerminalGivesAGlyph) {
  const std::string family = "\U0001F469\u200D\U0001F469\u200D\U0001F467";
  const std::string thumbs = "\U0001F44D\U0001F3FD";
  const std::string flag = "\U0001F1EB\U0001F1F7";
  const std::string heart = "\u2764\uFE0F";
  struct Case {
    const char* name;
    std::string symbol;
    std::uint16_t drawn;  // cells this terminal gives the glyph; 0 for the buffer's own
  };
  const Case cases[] = {
      {"as laid out", family, 0},
      {"ZWJ sequence drawn per character", family, 6},
      {"skin tone drawn one wider", thumbs, 4},
      {"flag drawn as one cell", flag, 1},
      {"VS16 ignored", heart, 1},
      {"older width table", "\u4E16", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh 24x2 screen and terminal for each case, so no case sees another's state.
    TestBackend screen(24, 2);
    if (c.drawn != 0) screen.draw_as(c.symbol, c.drawn);
    Terminal term(screen);
    const auto row = [&](const std::string& glyph, std::string_view word) {
      return [&glyph, word](Frame& frame) {
        // Row 0 puts the glyph between words. Row 1 puts two copies back to back, followed by
        // letters.
        frame.buffer().set_string({0, 0}, "ab " + glyph + " " + std::string(word) + " z", {}, 24);
        frame.buffer().set_string({0, 1}, glyph + glyph + "xy", {}, 24);
      };
    };
    // Letters first, so a glyph drawn narrower could leave one behind.
    ASSERT_TRUE(term.draw(row("XY", "end")));
    // The glyph now takes the cells the letters had. The third frame changes only the word after
    // it, so that change follows a glyph the terminal may have measured differently.
    ASSERT_TRUE(term.draw(row(c.symbol, "end")));
    ASSERT_TRUE(term.draw(row(c.symbol, "fin")));
    // Every letter stands where the buffer put it, and nothing stale shows in a cell
    // the buffer left blank or gave to the glyph.
    for (std::uint16_t y = 0; y < 2; ++y) {
      for (std::uint16_t x = 0; x < 24; ++x) {
        const Cell& drawn = *term.last_buffer().cell({x, y});
        const Symbol& shown = screen.buffer().cell({x, y})->symbol;
        // Single-byte symbols must appear exactly where the buffer has them. Continuation cells
        // must show blank. Cells holding the glyph itself are not compared, because its look
        // depends on the width the terminal chose.
        if (drawn.symbol.size() == 1) {
          EXPECT_EQ(shown, drawn.symbol) << "column " << x << " row " << y;
        } else if (drawn.is_continuation()) {
          EXPECT_TRUE(shown.empty() || shown == " ") << "column " << x << " row " << y;
        }
      }
    }
  }
}

// Pieces terminals disagree on, each drawn over other text, restyled, cut at the right
// edge and drawn over again: whatever width a terminal gives them, the screen after
// every frame is the screen a fresh draw of that frame gives.
TEST(TerminalPieces, IncrementalFramesShowWhatAFreshDrawShows) {
  struct Piece {
    const char* name;
    std::string text;
  };
  const Piece pieces[] = {
      {"emoji newer than a table", "\U0001FAE8"},
      {"line separator", "Line\u2028separator"},
      {"decomposed Hangul", "\u1100\u1161\u11A8"},
      {"soft hyphen", "S\u00ADT end"},
      {"dangling joiner", "\U0001F468\u200D "},
      {"Malayalam chillu", "\u0D28\u0D4D\u200D"},
      {"skin-tone pair", "\U0001F44D\U0001F3FD"},
      {"flag and a lone indicator", "\U0001F1EB\U0001F1F7\U0001F1E9"},
      {"keycap", "1\uFE0F\u20E3"},
      {"VS16", "\u2764\uFE0F"},
      {"family", "\U0001F469\u200D\U0001F469\u200D\U0001F467"},
      {"combining mark", "e\u0301"},
  };
  constexpr std::uint16_t WIDTH = 24;
  // k % 3 == 0 fills all three rows with plain text, so every other frame draws the piece over old
  // letters. Frames 1 and 2 then change only a few cells, including one restyle.
  const auto frame = [](int k, const std::string& piece) {
    return [k, piece](Frame& f) {
      Buffer& b = f.buffer();
      if (k % 3 == 0) {
        b.set_string({0, 0}, "Hello world, hello again", {}, WIDTH);
        b.set_string({0, 1}, "abcdefghijklmnopqrstuvwx", {.fg = RED}, WIDTH);
        b.set_string({0, 2}, "status o draft 0123456789", {.bg = BG}, WIDTH);
        return;
      }
      b.set_string({0, 0}, "> " + piece + " Shaking face", {}, WIDTH);
      b.set_string({3, 1}, piece, {.fg = RED}, WIDTH);
      // The next frame restyles the piece's first glyph only, as a cursor moving onto it.
      if (k % 3 == 2) {
        // The reversed span is as wide as the first glyph alone, so the restyle splits the piece.
        const auto first = static_cast<std::uint16_t>(unicode::next_glyph(piece, 0).width);
        b.set_style({3, 1, first, 1}, {.modifiers = Modifier::Reversed});
      }
      // "xy" starts right after the piece's program width, so a terminal that measures the piece
      // differently would misplace it unless the renderer moves explicitly.
      b.set_string({static_cast<std::uint16_t>(3 + display_width(piece)), 1}, "xy", {.fg = RED},
                   WIDTH);
      // The piece is placed so that it ends at the last column, where a terminal may cut or wrap
      // it.
      const auto edge = static_cast<std::uint16_t>(WIDTH - display_width(piece));
      // Frames 1 and 2 differ on row 2 by one character, so that row's update is a single-cell
      // change next to the piece.
      b.set_string({0, 2}, k == 1 ? "status o draft" : "status * draft", {}, WIDTH);
      b.set_string({edge, 2}, piece, {.bg = BG}, WIDTH);
    };
  };
  // Each piece runs twice: once with the simulated terminal measuring as the program does, and
  // once with draw_by_older_table.
  for (const bool older_table : {false, true}) {
    for (const Piece& piece : pieces) {
      SCOPED_TRACE(std::string(piece.name) + (older_table ? ", older table" : ", program widths"));
      TestBackend screen(WIDTH, 3);
      if (older_table) screen.draw_by_older_table();
      Terminal term(screen);
      // Six frames run the three-frame cycle twice, so each kind of change follows both a full
      // repaint and an earlier incremental frame.
      for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        ASSERT_TRUE(term.draw(frame(k, piece.text)));
        TestBackend fresh_screen(WIDTH, 3);
        if (older_table) fresh_screen.draw_by_older_table();
        Terminal fresh(fresh_screen);
        // A terminal drawing this frame from scratch gives the reference screen. The incremental
        // screen must match it cell for cell.
        ASSERT_TRUE(fresh.draw(frame(k, piece.text)));
        EXPECT_EQ(test::buffer_lines(screen.buffer()), test::buffer_lines(fresh_screen.buffer()));
        EXPECT_TRUE(screen.buffer().cells() == fresh_screen.buffer().cells());
        // A terminal counting as the program does shows the frame itself, but at the
        // right edge, where a glyph loses the characters that would not fit one by one.
        if (!older_table) {
          // Only rows 0 and 1 are compared, because row 2 holds the piece cut at the right edge.
          const Rect away_from_the_edge{0, 0, WIDTH, 2};
          EXPECT_EQ(test::area_lines(screen.buffer(), away_from_the_edge),
                    test::area_lines(term.last_buffer(), away_from_the_edge));
        }
      }
    }
  }
}

TEST_F(TerminalTest, SymbolEndingInAJoinerPutInACellByHandJoinsNothing) {
  draw([](Frame& frame) {
    // Setting the symbol directly skips set_string, so the trailing joiner reaches the renderer
    // untouched. Clearing cell (1,0) makes it the emoji's continuation.
    frame.buffer().cell({0, 0})->symbol = "\U0001F468\u200D";
    frame.buffer().cell({1, 0})->symbol.clear();
    frame.buffer().set_string({5, 1}, "ok", {}, 2);
  });
  // The expected row holds the emoji without its joiner, followed by blanks.
  expect_lines(backend.buffer(), {"\U0001F468        ", "     ok   ", "          "});
}

// Cell a gets the first style and cell b the second. The bytes between them must be the shortest
// SGR change from one style to the other.
TEST_F(TerminalTest, ChangesAttributesWithTheFewestCodes) {
  struct Case {
    const char* name;
    Style first, second;
    const char* change;
  };
  const Case cases[] = {
      {"same style", {.fg = RED}, {.fg = RED}, ""},
      {"new foreground", {.fg = RED}, {.fg = BLUE}, "\x1b[38;2;122;162;247m"},
      {"added background",
       {.fg = RED, .modifiers = Modifier::Bold},
       {.fg = RED, .bg = BG, .modifiers = Modifier::Bold},
       "\x1b[48;2;22;22;30m"},
      {"added modifiers",
       {.fg = RED},
       {.fg = RED, .modifiers = Modifier::Italic | Modifier::Reversed},
       "\x1b[3;7m"},
      {"removed modifier", {.fg = RED, .modifiers = Modifier::Bold}, {.fg = RED}, "\x1b[22m"},
      {"removed reverse, colours kept",
       {.fg = RED, .bg = BG, .modifiers = Modifier::Reversed | Modifier::Italic},
       {.fg = RED, .bg = BG, .modifiers = Modifier::Italic},
       "\x1b[27m"},
      {"removed foreground", {.fg = RED, .bg = BG}, {.bg = BG}, "\x1b[39m"},
      {"removed background, another foreground",
       {.fg = RED, .bg = BG},
       {.fg = BLUE},
       "\x1b[0;38;2;122;162;247m"},
      {"reset shorter than the off codes",
       {.fg = RED, .bg = BG, .modifiers = Modifier::Bold | Modifier::Italic},
       {.modifiers = Modifier::Reversed},
       "\x1b[0;7m"},
      {"everything removed", {.bg = BG, .modifiers = Modifier::Bold}, {}, "\x1b[0m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBackend screen(4, 1);
    Terminal term(screen);
    ASSERT_TRUE(term.draw(blank));
    // The first frame's bytes are discarded, so only the diff against blanks is examined.
    screen.take_written();
    ASSERT_TRUE(term.draw([&](Frame& frame) {
      frame.buffer().set_string({0, 0}, "a", c.first, 1);
      frame.buffer().set_string({1, 0}, "b", c.second, 1);
    }));
    const std::string bytes = screen.take_written();
    // Nothing before 'a' in this output contains that letter, so everything after it is exactly
    // the style change plus "b".
    const std::size_t a = bytes.find('a');
    ASSERT_NE(a, std::string::npos);
    // For example, the "reset shorter" case could turn off with 22;23;39;49 and then add 7, but
    // 0;7 is shorter, so the reset is chosen.
    EXPECT_EQ(bytes.substr(a + 1), c.change + std::string("b"));
    EXPECT_EQ(screen.buffer().cell({0, 0})->style, c.first);
    EXPECT_EQ(screen.buffer().cell({1, 0})->style, c.second);
  }
}

TEST_F(TerminalTest, CursorIsShownWhereTheFrameSetsItAndHiddenOtherwise) {
  draw(blank);
  // A frame that sets no cursor position leaves the cursor hidden.
  EXPECT_EQ(backend.cursor(), std::nullopt);
  // (2,1) becomes 2;3H, followed by the show-cursor code.
  EXPECT_EQ(draw([](Frame& frame) { frame.set_cursor_position({2, 1}); }), "\x1b[2;3H\x1b[?25h");
  EXPECT_EQ(backend.cursor(), (Position{2, 1}));
  // Writing cells moves the terminal's cursor, so it is put back afterwards.
  EXPECT_EQ(draw([](Frame& frame) {
              frame.buffer().set_string({0, 0}, "a", {}, 1);
              frame.set_cursor_position({2, 1});
            }),
            "\x1b[1;1Ha\x1b[2;3H");
  // The cell is unchanged and no position is set, so only the hide code is written.
  EXPECT_EQ(draw([](Frame& frame) { frame.buffer().set_string({0, 0}, "a", {}, 1); }), HIDE);
  EXPECT_EQ(backend.cursor(), std::nullopt);
}

TEST_F(TerminalTest, ScreenFollowsWideCharactersReplacingEachOther) {
  // Each frame moves wide characters by one column, so new glyphs land on halves of the old ones.
  const std::vector<std::string> frames = {"世界ab", "a世界b", "ab世界", "世a界", "abcdef"};
  for (const std::string& text : frames) {
    SCOPED_TRACE(text);
    // The background style makes the screen comparison also check that styles follow the moving
    // glyphs.
    draw([&](Frame& frame) { frame.buffer().set_string({1, 1}, text, {.bg = BG}, 10); });
    expect_screen_shows(backend, terminal);
  }
}

TEST_F(TerminalTest, ResizeClearsAndRedrawsTheWholeScreen) {
  const auto render = [](Frame& frame) {
    frame.render_widget(Block{.borders = Borders::All}, frame.area());
  };
  draw(render);
  // The backend now reports 6x2, so the next draw sees a size change.
  backend.resize(6, 2);
  const std::string bytes = draw(render);
  EXPECT_EQ(bytes.substr(0, CLEAR.size()), CLEAR);
  // The border is drawn again at the new size, not diffed against the old 10x3 frame.
  expect_lines(backend.buffer(), {"┌────┐", "└────┘"});
  expect_screen_shows(backend, terminal);
}

TEST_F(TerminalTest, CursorIsPlacedAgainAfterAResizeMovedIt) {
  const auto cursor_only = [](Frame& frame) { frame.set_cursor_position({2, 1}); };
  // The resize happens before the first draw, so that draw already sees a 10x6 screen.
  backend.resize(10, 6);
  draw(cursor_only);
  // The two lost rows take the terminal's cursor up to the top row.
  backend.resize(10, 4);
  draw(cursor_only);
  // The frame asks for the same position as before, but the cursor is placed again because the
  // resize moved it.
  EXPECT_EQ(backend.cursor(), (Position{2, 1}));
}

TEST_F(TerminalTest, FailedWriteIsAnErrorAndTheNextDrawStartsOver) {
  const auto text = [](const char* shown) {
    return [shown](Frame& frame) { frame.buffer().set_string({0, 0}, shown, {}, 3); };
  };
  draw(text("abc"));
  // Every write now fails, so the draw cannot put its frame on the screen.
  backend.fail_writes(true);
  const Status failed = terminal.draw(text("xyz"));
  ASSERT_FALSE(failed);
  // The message belongs to the error the draw returns.
  EXPECT_EQ(failed.error().message(), "Failed to draw the frame");
  backend.fail_writes(false);
  // Nothing of the failed frame may count as shown: the same frame is sent whole.
  EXPECT_EQ(draw(text("xyz")), std::string(CLEAR) + "\x1b[1;1Hxyz" + std::string(HIDE));
  expect_screen_shows(backend, terminal);
}

// A backend reporting whatever size a test gives it and accepting every write.
struct SizedBackend final : Backend {
  // The size is stored as given, an error included, and returned on every size() call.
  explicit SizedBackend(Result<Size> reported) : size_(std::move(reported)) {}
  Result<Size> size() override { return size_; }
  Status write(std::string_view) override { return {}; }
  Status flush() override { return {}; }
  Result<Size> size_;
};

// A size that cannot be read, or one that is too large, fails the draw before the render callback
// runs.
TEST(Terminal, UnusableSizeIsAnErrorAndNothingIsDrawn) {
  struct Case {
    const char* name;
    Result<Size> size;
    std::vector<std::string> chain;
  };
  const Case cases[] = {
      {"unreadable",
       fail("not a terminal"),
       {"Failed to read the terminal size", "not a terminal"}},
      {"too large", Size{65535, 65535}, {"The terminal size 65535x65535 is too large to draw"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SizedBackend backend(c.size);
    Terminal terminal(backend);
    bool rendered = false;
    // The rendered flag shows that the callback never ran.
    const Status status = terminal.draw([&](Frame&) { rendered = true; });
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().chain(), c.chain);
    EXPECT_FALSE(rendered);
  }
}

TEST_F(TerminalTest, NoControlCharacterOfACellReachesTheTerminal) {
  const std::string bytes = draw([](Frame& frame) {
    // ESC reaches the screen as U+FFFD, drawn with the same space and backspace as other non-ASCII
    // glyphs. The printable rest "[31m" follows in its own cells.
    frame.buffer().set_string({0, 0}, "\x1b[31m", {}, 10);
    // Even a symbol put into a cell by hand is cleaned on the way out.
    frame.buffer().cell({0, 1})->symbol = "\x1b\u009B";
  });
  EXPECT_EQ(bytes, std::string(CLEAR) + "\x1b[1;1H \b\uFFFD\x1b[1;2H[31m\x1b[2;1H \b\uFFFD\uFFFD" +
                       // The two replacements take a cell more than the buffer gave them.
                       "\x1b[2;2H " + std::string(HIDE));
}

TEST_F(TerminalTest, ZeroSizedScreenDrawsNothing) {
  // With no cells, render_widget and set_string have nowhere to draw.
  backend.resize(0, 0);
  EXPECT_EQ(draw([](Frame& frame) {
              frame.render_widget(Paragraph{.lines = {"x"}}, frame.area());
              frame.buffer().set_string({0, 0}, "x", {}, 1);
            }),
            std::string(CLEAR) + std::string(HIDE));
}

}  // namespace
}  // namespace inkra::tui
