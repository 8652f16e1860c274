#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Drives a real program in a pseudo-terminal and reads its screen through a terminal
// emulator (libvterm), the way a person at a terminal would see it.
namespace inkra::e2e {

// Where a program's standard output goes; its input and standard error stay on the
// pseudo-terminal.
enum class StandardOutput { Terminal, File, Pipe, Closed };

struct SessionOptions {
  std::string program;
  std::vector<std::string> args;
  // Added to (or replacing in) the test's own environment.
  std::map<std::string, std::string> env;
  std::uint16_t rows = 30;
  std::uint16_t columns = 100;
  StandardOutput standard_output = StandardOutput::Terminal;
  std::string output_file{};  // the file written with StandardOutput::File, made anew
  // Runs the program as a shell with job control does: in a process group of its own,
  // in the terminal's foreground, below a parent that waits for it and ends as it does
  // (a signal's end as status 128 + the signal). Without this the program leads the
  // terminal's session, its group is orphaned, and the system drops stop signals to it.
  bool job_control = false;
};

// The modes a terminal emulator is in, as the bytes it received left them.
struct TerminalModes {
  bool alternate_screen = false;
  bool mouse_reporting = false;
  bool cursor_visible = true;
  bool operator==(const TerminalModes&) const = default;
};

// Shows the modes in a test's failure message.
void PrintTo(const TerminalModes& modes, std::ostream* out);

// The modes a fresh terminal is left in after receiving `bytes`.
TerminalModes modes_after(std::string_view bytes);

// One cell of the emulated screen.
struct ScreenCell {
  std::string text;                 // the cell's characters as UTF-8; a blank for an empty cell
  std::optional<std::uint32_t> fg;  // 0xRRGGBB, none for the terminal's default
  std::optional<std::uint32_t> bg;
  bool bold = false;
  bool italic = false;
  bool reverse = false;
};

// The terminal emulator behind a session.
struct Emulator;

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
  bool wait_for_text(std::string_view needle,
                     std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // Reads output until the screen has stayed unchanged for `quiet`, at most `timeout`.
  void settle(std::chrono::milliseconds quiet = std::chrono::seconds(1),
              std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // The whole screen, rows joined by line feeds, trailing blanks of each row kept.
  std::string screen_text() const;
  // One row of the screen, 0 at the top.
  std::string row(int index) const;
  // One cell of the screen.
  ScreenCell cell(int row, int column) const;
  // The row and column where the terminal's cursor stands, shown or not.
  std::pair<int, int> cursor_position() const;
  // The row and column where `needle` first stands, or none.
  std::optional<std::pair<int, int>> find(std::string_view needle) const;

  // Waits for the program to end; its exit status, or none when it was killed by a
  // signal or did not end in time.
  std::optional<int> wait_exit(std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // The signal that ended the program, once `wait_exit` has seen it end by one.
  std::optional<int> ending_signal() const { return ending_signal_; }

  // Sends `signal_number` to the program's process group, the terminal's foreground one.
  void send_signal(int signal_number);
  // Reads output until the program has stopped; false when it did not in time.
  bool wait_stopped(std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // Everything the program wrote to its standard output pipe; once it has ended.
  std::string piped_output();

  // Every byte the program wrote, in order.
  const std::string& output() const { return output_; }
  // The emulated terminal's modes now.
  const TerminalModes& modes() const;
  // True while the emulated terminal shows the alternate screen.
  bool alternate_screen() const { return modes().alternate_screen; }
  // True while the program's cursor is visible.
  bool cursor_visible() const { return modes().cursor_visible; }
  // True when the pseudo-terminal is back in line mode with echo (cooked, not raw).
  bool terminal_cooked() const;

 private:
  PtySession() = default;
  // Feeds whatever output arrives within `wait` to the emulator; false at end of output.
  bool pump(std::chrono::milliseconds wait);

  std::unique_ptr<Emulator> emulator_;
  int master_ = -1;
  int output_pipe_ = -1;  // the read end, with StandardOutput::Pipe
  pid_t child_ = -1;
  std::optional<int> exit_status_;
  std::optional<int> ending_signal_;
  bool exited_ = false;
  std::string output_;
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
