#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Drives a real program in a pseudo-terminal and reads its screen through a terminal
// emulator (libvterm), the way a person at a terminal would see it.
namespace inkra::e2e {

using namespace std::chrono_literals;

struct SessionOptions {
  std::string program;
  std::vector<std::string> args;
  // Added to (or replacing in) the test's own environment.
  std::map<std::string, std::string> env;
  std::uint16_t rows = 30;
  std::uint16_t columns = 100;
};

// One cell of the emulated screen.
struct ScreenCell {
  std::string text;                 // the cell's characters as UTF-8; a blank for an empty cell
  std::optional<std::uint32_t> fg;  // 0xRRGGBB, none for the terminal's default
  std::optional<std::uint32_t> bg;
  bool bold = false;
  bool italic = false;
  bool reverse = false;
};

class PtySession {
 public:
  // Starts the program on a new pseudo-terminal; null with a message on failure.
  static std::unique_ptr<PtySession> start(const SessionOptions& options, std::string* error);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Sends bytes as typed keys ("\r" is Enter, "\x1b" Esc, "\x1b[B" Down).
  void type(std::string_view keys);

  // Reads the program's output until `needle` shows on the screen or time runs out.
  bool wait_for_text(std::string_view needle, std::chrono::milliseconds timeout = 20s);
  // Reads output until the screen has stayed unchanged for `quiet`, at most `timeout`.
  void settle(std::chrono::milliseconds quiet = 1s, std::chrono::milliseconds timeout = 10s);

  // The whole screen, rows joined by line feeds, trailing blanks of each row kept.
  std::string screen_text() const;
  // One row of the screen, 0 at the top.
  std::string row(int index) const;
  // One cell of the screen.
  ScreenCell cell(int row, int column) const;
  // The row and column where `needle` first stands, or none.
  std::optional<std::pair<int, int>> find(std::string_view needle) const;

  // Waits for the program to end; its exit status, or none when it was killed by a
  // signal or did not end in time.
  std::optional<int> wait_exit(std::chrono::milliseconds timeout = 30s);

  // Every byte the program wrote, in order.
  const std::string& output() const { return output_; }
  // True while the emulated terminal shows the alternate screen.
  bool alternate_screen() const { return altscreen_; }
  // True while the program's cursor is visible.
  bool cursor_visible() const { return cursor_visible_; }
  // True when the pseudo-terminal is back in line mode with echo (cooked, not raw).
  bool terminal_cooked() const;

 private:
  PtySession() = default;
  // Feeds whatever output arrives within `wait` to the emulator; false at end of output.
  bool pump(std::chrono::milliseconds wait);

  struct Emulator;
  std::unique_ptr<Emulator> emulator_;
  int master_ = -1;
  pid_t child_ = -1;
  std::optional<int> exit_status_;
  bool exited_ = false;
  std::string output_;
  bool altscreen_ = false;
  bool cursor_visible_ = true;
  std::uint64_t damage_count_ = 0;

  friend struct EmulatorCallbacks;
};

// The outcome of a program run with plain pipes, for the command-line words.
struct CommandResult {
  int exit_status = -1;  // -1 when killed by a signal
  std::string standard_output;
  std::string standard_error;
};

// Runs a program to its end with no terminal and collects both output streams.
CommandResult run_command(const std::string& program, const std::vector<std::string>& args,
                          const std::map<std::string, std::string>& env = {});

}  // namespace inkra::e2e
