#pragma once

#include <cstdint>
#include <string_view>

#include "base/error.h"

// The controlling terminal as a full-screen program needs it: input mode, screen
// switches, size and output. Every step reports its own failure with the system's
// error text as cause, so a caller can restore as much as possible and say what failed.
namespace inkra::platform {

// The terminal's size in character cells.
struct ConsoleSize {
  std::uint16_t columns = 0;
  std::uint16_t rows = 0;
  bool operator==(const ConsoleSize&) const = default;
};

// The file descriptors the console functions use: input for the mode and for reading,
// output for writing and for the size. Defaults to standard input and standard output.
struct ConsoleFds {
  int input = 0;
  int output = 1;
};

// Points every console function at other descriptors (a pseudo-terminal in tests).
void set_console_fds(ConsoleFds fds);

// Saves the input's current terminal settings and switches it to raw mode: no echo, no
// line editing, no signal keys, no flow control, no CR/LF translation on input and no
// output processing (a line feed only moves down), reads returning whatever is there.
// Calling it again while on keeps the first saved settings.
Status enable_raw_mode();

// Puts back exactly the settings saved by `enable_raw_mode`; does nothing when raw mode
// is not on.
Status disable_raw_mode();

// Switches to the alternate screen (ESC[?1049h), which also saves the cursor.
Status enter_alternate_screen();

// Returns to the normal screen (ESC[?1049l) and its saved cursor.
Status leave_alternate_screen();

// Turns on mouse reporting of presses, drags and releases in the SGR form.
Status enable_mouse_capture();

// Turns mouse reporting off again.
Status disable_mouse_capture();

// Shows the cursor (ESC[?25h).
Status show_cursor();

// Hides the cursor (ESC[?25l).
Status hide_cursor();

// Switches autowrap off (ESC[?7l): a glyph the terminal draws wider than the program
// counts, cut at the right edge, is clipped there instead of running onto the next row
// or scrolling the screen.
Status disable_autowrap();

// Switches autowrap back on (ESC[?7h).
Status enable_autowrap();

// Switches off everything the functions above have switched on, the last one first:
// autowrap on, the cursor shown, mouse capture off, the normal screen back, raw mode off. Every
// step is tried even after one fails, so a broken output still gets the input's settings back; the
// first failure is returned.
Status restore_console();

// True once after the program has continued from a stop (the console is taken again
// then, but what the screen showed is lost and must be drawn whole); the next call is
// false until the next stop.
bool take_console_resumed();

// The output terminal's size as it reports it (0 by 0 when it does not know); an error
// when the output is no terminal.
Result<ConsoleSize> console_size();

// Writes every byte to the output, retrying after interruptions and partial writes.
Status write_console(std::string_view bytes);

// The byte strings the screen switches write, for callers that batch them.
namespace sequence {
inline constexpr std::string_view ENTER_ALTERNATE_SCREEN = "\x1b[?1049h";
inline constexpr std::string_view LEAVE_ALTERNATE_SCREEN = "\x1b[?1049l";
inline constexpr std::string_view ENABLE_MOUSE_CAPTURE = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
inline constexpr std::string_view DISABLE_MOUSE_CAPTURE = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
inline constexpr std::string_view SHOW_CURSOR = "\x1b[?25h";
inline constexpr std::string_view HIDE_CURSOR = "\x1b[?25l";
inline constexpr std::string_view DISABLE_AUTOWRAP = "\x1b[?7l";
inline constexpr std::string_view ENABLE_AUTOWRAP = "\x1b[?7h";
}  // namespace sequence

}  // namespace inkra::platform
