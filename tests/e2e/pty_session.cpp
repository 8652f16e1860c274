/*
 * Runs a program under a pseudo-terminal and keeps a libvterm screen of what it draws, so
 * scenarios can type keys, wait for text, read cells and check terminal modes. `start` forks with
 * forkpty, sets up standard output and optional job control in the child, and then builds an
 * Emulator whose answers go back through the master side. `pump` is the only reader of the
 * terminal: each chunk it reads is appended to the raw output and fed to the emulator.
 * `wait_for_text`, `settle`, `wait_exit` and `wait_stopped` all loop on `pump` in 20 ms steps.
 * `run_command` is a separate path without a terminal.
 */
#include "e2e/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "base/utf8.h"

// The process environment, which `merged_environment` copies before laying the extra variables
// over it.
extern char** environ;

namespace inkra::e2e {

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

// The test's environment with the options' variables laid over it, as "NAME=value".
std::vector<std::string> merged_environment(const std::map<std::string, std::string>& extra) {
  // The map lets a later assignment replace an inherited variable of the same name, and it yields
  // the result sorted by name. Entries without '=' are skipped.
  std::map<std::string, std::string> all;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    const auto eq = text.find('=');
    if (eq != std::string_view::npos) all[std::string(text.substr(0, eq))] = text.substr(eq + 1);
  }
  for (const auto& [name, value] : extra) all[name] = value;
  std::vector<std::string> out;
  for (const auto& [name, value] : all) out.push_back(name + "=" + value);
  return out;
}

// The pointers point into `texts`, so `texts` must outlive the result and must not be resized
// meanwhile. The trailing null ends the array, as execve and posix_spawn need.
std::vector<char*> c_strings(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (auto& text : texts) out.push_back(text.data());
  out.push_back(nullptr);
  return out;
}

// Default colours give nullopt. Any other colour is converted to RGB and packed as 0xRRGGBB; for
// example, red 1, green 2 and blue 3 give 0x010203.
std::optional<std::uint32_t> rgb_of(const VTermScreen* screen, VTermColor color, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color)) {
    return std::nullopt;
  }
  vterm_screen_convert_color_to_rgb(screen, &color);
  return (std::uint32_t{color.rgb.red} << 16) | (std::uint32_t{color.rgb.green} << 8) |
         color.rgb.blue;
}

// A child that did not exit normally, such as one ended by a signal, gives -1.
int exit_status_of(int wait_status) {
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

}  // namespace

// libvterm with the screen's modes followed and its answers sent back to `answer_fd`.
struct Emulator {
  Emulator(std::uint16_t rows, std::uint16_t columns, int answer_fd);
  ~Emulator() { vterm_free(vt); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void feed(std::string_view bytes) { vterm_input_write(vt, bytes.data(), bytes.size()); }

  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
  // Kept up to date by `on_settermprop` as the program switches screens, cursor visibility and
  // mouse reporting.
  TerminalModes modes;
  // Raised by every damaged rectangle and every property change; `settle` waits for it to stop
  // changing.
  std::uint64_t damage_count = 0;
  int answer_fd = -1;  // -1 drops the answers
};

namespace {

// Counts each redraw the screen reports; returning 1 tells libvterm the event was handled.
int on_damage(VTermRect, void* user) {
  ++static_cast<Emulator*>(user)->damage_count;
  return 1;
}

// Only three properties are recorded, but any property change counts as activity for `settle`.
int on_settermprop(VTermProp prop, VTermValue* value, void* user) {
  auto* emulator = static_cast<Emulator*>(user);
  if (prop == VTERM_PROP_ALTSCREEN) emulator->modes.alternate_screen = value->boolean != 0;
  if (prop == VTERM_PROP_CURSORVISIBLE) emulator->modes.cursor_visible = value->boolean != 0;
  if (prop == VTERM_PROP_MOUSE) emulator->modes.mouse_reporting = value->number != 0;
  ++emulator->damage_count;
  return 1;
}

// The emulator's own answers (cursor reports and the like) go back to the program.
void on_output(const char* bytes, size_t length, void* user) {
  const int fd = static_cast<Emulator*>(user)->answer_fd;
  // Writes until every byte is out. A negative write not caused by EINTR drops the rest, and so
  // does the whole answer when `answer_fd` is -1.
  while (fd >= 0 && length > 0) {
    const ssize_t n = ::write(fd, bytes, length);
    if (n <= 0 && errno != EINTR) return;
    if (n > 0) bytes += n, length -= static_cast<size_t>(n);
  }
}

}  // namespace

Emulator::Emulator(std::uint16_t rows, std::uint16_t columns, int answer) : answer_fd(answer) {
  vt = vterm_new(rows, columns);
  vterm_set_utf8(vt, 1);
  screen = vterm_obtain_screen(vt);
  // Static, so the callback table outlives the constructor while libvterm keeps using it.
  static const VTermScreenCallbacks callbacks = {
      .damage = &on_damage,
      .moverect = nullptr,
      .movecursor = nullptr,
      .settermprop = &on_settermprop,
      .bell = nullptr,
      .resize = nullptr,
      .sb_pushline = nullptr,
      .sb_popline = nullptr,
  };
  vterm_screen_set_callbacks(screen, &callbacks, this);
  // With the alternate screen enabled, a program's switch to it gets a buffer of its own and is
  // reported as VTERM_PROP_ALTSCREEN.
  vterm_screen_enable_altscreen(screen, 1);
  vterm_screen_reset(screen, 1);
  vterm_output_set_callback(vt, &on_output, this);
}

void PrintTo(const TerminalModes& modes, std::ostream* out) {
  *out << "{alternate screen " << modes.alternate_screen << ", mouse reporting "
       << modes.mouse_reporting << ", cursor visible " << modes.cursor_visible << "}";
}

// Uses a throwaway 24 by 80 emulator with its answers dropped, and returns the modes left after
// `bytes`.
TerminalModes modes_after(std::string_view bytes) {
  Emulator emulator(24, 80, -1);
  emulator.feed(bytes);
  return emulator.modes;
}

// Arguments and environment are built before forking, so the child only reads arrays that are
// already prepared. TERM and COLORTERM are defaults that `options.env` can replace.
std::unique_ptr<PtySession> PtySession::start(const SessionOptions& options, std::string* error) {
  std::unique_ptr<PtySession> session(new PtySession());

  std::vector<std::string> argv_texts{options.program};
  argv_texts.insert(argv_texts.end(), options.args.begin(), options.args.end());
  std::map<std::string, std::string> extra{{"TERM", "xterm-256color"}, {"COLORTERM", "truecolor"}};
  for (const auto& [name, value] : options.env) extra[name] = value;
  std::vector<std::string> env_texts = merged_environment(extra);
  std::vector<char*> argv = c_strings(argv_texts);
  std::vector<char*> envp = c_strings(env_texts);

  int pipe_ends[2] = {-1, -1};
  // O_CLOEXEC closes both ends at exec; `dup2` gives fd 1 a copy of the write end without that
  // flag, so only standard output stays open in the program.
  if (options.standard_output == StandardOutput::Pipe && ::pipe2(pipe_ends, O_CLOEXEC) != 0) {
    if (error) *error = std::string("pipe: ") + std::strerror(errno);
    return nullptr;
  }
  winsize size{};
  size.ws_row = options.rows;
  size.ws_col = options.columns;
  // The parent gets the master side; the child gets the terminal as its controlling terminal and
  // its standard streams, already sized to `size`.
  const pid_t pid = forkpty(&session->master_, nullptr, nullptr, &size);
  if (pid < 0) {
    if (error) *error = std::string("forkpty: ") + std::strerror(errno);
    return nullptr;
  }
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec. A program a scenario crashes
    // on purpose leaves no core file behind.
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    // With job control, forkpty's child stays behind as a waiting parent, as a shell would. It
    // exits with the program's status, or 128 plus the signal that ended it.
    if (options.job_control) {
      const pid_t program = ::fork();
      if (program < 0) ::_exit(126);
      if (program > 0) {
        int status = 0;
        while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
        }
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
      }
      // Taking the foreground from a background group needs SIGTTOU ignored meanwhile.
      ::setpgid(0, 0);
      ::signal(SIGTTOU, SIG_IGN);
      ::tcsetpgrp(0, ::getpid());
      ::signal(SIGTTOU, SIG_DFL);
    }
    switch (options.standard_output) {
      case StandardOutput::Terminal:
        break;
      // Truncates any earlier output and creates the file readable only by its owner; failing to
      // open or redirect ends the child with 126.
      case StandardOutput::File: {
        const int file = ::open(options.output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (file < 0 || ::dup2(file, 1) < 0) ::_exit(126);
        ::close(file);
        break;
      }
      case StandardOutput::Pipe:
        if (::dup2(pipe_ends[1], 1) < 0) ::_exit(126);
        break;
      // The program then runs with no standard output at all.
      case StandardOutput::Closed:
        ::close(1);
        break;
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  // The parent closes its write end, so reading the pipe reaches end of file once the program and
  // its children have closed theirs.
  if (pipe_ends[1] >= 0) ::close(pipe_ends[1]);
  session->output_pipe_ = pipe_ends[0];
  session->child_ = pid;
  // Answers from the emulator are written to the master side, so the program reads them as input.
  session->emulator_ = std::make_unique<Emulator>(options.rows, options.columns, session->master_);
  return session;
}

// Kills and reaps a child that `wait_exit` has not yet seen end, so no scenario leaves a process
// running.
PtySession::~PtySession() {
  if (child_ > 0 && !exited_) {
    ::kill(child_, SIGKILL);
    int status = 0;
    ::waitpid(child_, &status, 0);
  }
  if (master_ >= 0) ::close(master_);
  if (output_pipe_ >= 0) ::close(output_pipe_);
}

// Writes every byte and retries on EINTR; any other failure drops the rest of the keys without
// reporting it.
void PtySession::type(std::string_view keys) {
  while (!keys.empty()) {
    const ssize_t n = ::write(master_, keys.data(), keys.size());
    if (n <= 0) {
      if (errno == EINTR) continue;
      return;
    }
    keys.remove_prefix(static_cast<size_t>(n));
  }
}

// Returns true when the wait timed out or data was read; returns false on a poll error or when the
// read ends or fails, which tells callers the program is gone.
bool PtySession::pump(std::chrono::milliseconds wait) {
  pollfd fd{master_, POLLIN, 0};
  const int ready = ::poll(&fd, 1, static_cast<int>(wait.count()));
  if (ready <= 0) return ready == 0;
  char bytes[8192];
  const ssize_t n = ::read(master_, bytes, sizeof bytes);
  if (n < 0 && errno == EINTR) return true;
  if (n <= 0) return false;  // EIO once the program has closed its side
  output_.append(bytes, static_cast<size_t>(n));
  emulator_->feed(std::string_view(bytes, static_cast<size_t>(n)));
  return true;
}

// The text is checked before each pump, so text already on screen returns at once. After a failed
// pump the screen is checked one last time.
bool PtySession::wait_for_text(std::string_view needle, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (true) {
    if (screen_text().find(needle) != std::string::npos) return true;
    if (Clock::now() >= deadline) return false;
    if (!pump(20ms)) return screen_text().find(needle) != std::string::npos;
  }
}

// Returns once `quiet` passes with no change on screen, once `timeout` passes, or once the
// terminal closes.
void PtySession::settle(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  auto last_change = Clock::now();
  std::uint64_t seen = emulator_->damage_count;
  while (Clock::now() < deadline && Clock::now() - last_change < quiet) {
    if (!pump(20ms)) return;
    if (emulator_->damage_count != seen) seen = emulator_->damage_count, last_change = Clock::now();
  }
}

// Empty cells become spaces and a wide character's second cell is skipped, so the result is UTF-8
// with one character per drawn glyph, not one byte per column.
std::string PtySession::row(int index) const {
  int rows = 0;
  int columns = 0;
  vterm_get_size(emulator_->vt, &rows, &columns);
  std::string out;
  for (int column = 0; column < columns; ++column) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(emulator_->screen, VTermPos{index, column}, &cell);
    if (cell.chars[0] == 0xFFFFFFFFu) continue;  // the second half of a wide character
    if (cell.chars[0] == 0) {
      out += ' ';
      continue;
    }
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
      utf8::append(out, cell.chars[i]);
    }
    if (cell.width == 2) ++column;
  }
  return out;
}

// Rows are joined by line feeds, with no line feed after the last row.
std::string PtySession::screen_text() const {
  int rows = 0;
  int columns = 0;
  vterm_get_size(emulator_->vt, &rows, &columns);
  std::string out;
  for (int r = 0; r < rows; ++r) {
    if (r > 0) out += '\n';
    out += row(r);
  }
  return out;
}

// Unlike `row`, this reads a single cell as it stands; fg and bg stay nullopt where the program
// left the default colour.
ScreenCell PtySession::cell(int row_index, int column) const {
  VTermScreenCell raw{};
  vterm_screen_get_cell(emulator_->screen, VTermPos{row_index, column}, &raw);
  ScreenCell out;
  if (raw.chars[0] == 0) {
    out.text = " ";
  } else {
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && raw.chars[i] != 0; ++i) {
      utf8::append(out.text, raw.chars[i]);
    }
  }
  out.fg = rgb_of(emulator_->screen, raw.fg, true);
  out.bg = rgb_of(emulator_->screen, raw.bg, false);
  out.bold = raw.attrs.bold != 0;
  out.italic = raw.attrs.italic != 0;
  out.reverse = raw.attrs.reverse != 0;
  return out;
}

// Zero-based row and column, in that order.
std::pair<int, int> PtySession::cursor_position() const {
  VTermPos at{};
  vterm_state_get_cursorpos(vterm_obtain_state(emulator_->vt), &at);
  return {at.row, at.col};
}

// Returns the first row, top to bottom, that holds `needle`. The column counts characters, not
// bytes, before the match: in "é x", "x" starts at byte 3 but column 2.
std::optional<std::pair<int, int>> PtySession::find(std::string_view needle) const {
  int rows = 0;
  int columns = 0;
  vterm_get_size(emulator_->vt, &rows, &columns);
  for (int r = 0; r < rows; ++r) {
    const std::string text = row(r);
    const auto at = text.find(needle);
    if (at != std::string::npos) {
      // A wide character counts once here, so after one the column is one less than its place on
      // screen.
      return std::pair{r, static_cast<int>(utf8::char_count(std::string_view(text).substr(0, at)))};
    }
  }
  return std::nullopt;
}

// Pumps while polling with WNOHANG, so the program never blocks on a full terminal while it ends.
// Gives nullopt on timeout or when a signal ended the program; once the program has ended, later
// calls return the stored status.
std::optional<int> PtySession::wait_exit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!exited_) {
    int status = 0;
    const pid_t done = ::waitpid(child_, &status, WNOHANG);
    if (done == child_) {
      exited_ = true;
      exit_status_ = WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
      if (WIFSIGNALED(status)) ending_signal_ = WTERMSIG(status);
      break;
    }
    if (Clock::now() >= deadline) return std::nullopt;
    pump(20ms);
  }
  // What the program wrote just before it ended is still in the terminal's queue.
  for (pollfd fd{master_, POLLIN, 0}; ::poll(&fd, 1, 50) > 0 && pump(0ms);) {
  }
  return exit_status_;
}

const TerminalModes& PtySession::modes() const {
  return emulator_->modes;
}

// Signals the terminal's foreground process group, which under job control is the program's own
// group.
void PtySession::send_signal(int signal_number) {
  // A group of 0 or less would name the test's own group, or every process.
  const pid_t group = ::tcgetpgrp(master_);
  if (!exited_ && group > 0) ::kill(-group, signal_number);
}

bool PtySession::wait_stopped(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // Under job control the program leads its own group, so the group id is also its pid for /proc.
  const pid_t program = ::tcgetpgrp(master_);
  const std::string stat_path = "/proc/" + std::to_string(program) + "/stat";
  while (program > 0 && Clock::now() < deadline) {
    std::ifstream stat(stat_path);
    std::string pid_field;
    std::string name;
    char state = '?';
    // The name stands in parentheses and holds no blank for our programs.
    if (stat >> pid_field >> name >> state && state == 'T') {
      // What the program wrote just before it stopped is still in the terminal's queue.
      for (pollfd fd{master_, POLLIN, 0}; ::poll(&fd, 1, 50) > 0 && pump(0ms);) {
      }
      return true;
    }
    pump(20ms);
  }
  return false;
}

// Reads until end of file, so it blocks until every holder of the write end has closed it. Gives
// an empty string when there is no pipe.
std::string PtySession::piped_output() {
  std::string bytes;
  char chunk[4096];
  for (ssize_t n; output_pipe_ >= 0 && (n = ::read(output_pipe_, chunk, sizeof chunk)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    bytes.append(chunk, static_cast<size_t>(n));
  }
  return bytes;
}

bool PtySession::terminal_cooked() const {
  termios settings{};
  if (::tcgetattr(master_, &settings) != 0) return false;
  // Cooked means canonical input and echo are both on, as read from the master side of the
  // terminal.
  return (settings.c_lflag & ICANON) != 0 && (settings.c_lflag & ECHO) != 0;
}

// Runs `program` with standard input from /dev/null and with standard output and standard error on
// two pipes. A failed pipe returns a default result.
CommandResult run_command(const std::string& program, const std::vector<std::string>& args,
                          const std::map<std::string, std::string>& env) {
  int out_pipe[2];
  int err_pipe[2];
  if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  // The child closes its copies of the read ends, so only the parent's copies keep them open.
  posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
  posix_spawn_file_actions_addclose(&actions, err_pipe[0]);

  std::vector<std::string> argv_texts{program};
  argv_texts.insert(argv_texts.end(), args.begin(), args.end());
  std::vector<std::string> env_texts = merged_environment(env);
  std::vector<char*> argv = c_strings(argv_texts);
  std::vector<char*> envp = c_strings(env_texts);

  pid_t pid = -1;
  const int spawned =
      ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  // The parent closes its write ends, so each pipe reaches end of file once the program has closed
  // its copy.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  CommandResult result;
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.standard_output, &result.standard_error};
  int open_count = 2;
  // Reads both pipes as data arrives, so a program that fills one pipe cannot stall while the
  // other is being read. A 60 s silence stops the loop, and a failed spawn skips it.
  while (spawned == 0 && open_count > 0) {
    if (::poll(fds, 2, 60000) <= 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char bytes[4096];
      const ssize_t n = ::read(fds[i].fd, bytes, sizeof bytes);
      if (n > 0) {
        sinks[i]->append(bytes, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
  ::close(out_pipe[0]);
  ::close(err_pipe[0]);
  // When the spawn failed, no child is waited for and `exit_status` keeps its default.
  if (spawned == 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exit_status = exit_status_of(status);
  }
  return result;
}

}  // namespace inkra::e2e
