#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "app/run_app.h"
#include "app/runtime.h"
#include "base/build_settings.h"
#include "base/error.h"
#include "base/utf8.h"
#include "net/http.h"
#include "platform/console.h"
#include "platform/console_guard.h"
#include "tui/input_event_source.h"
#include "tui/terminal.h"
#include "tui/terminal_backend.h"
#include "ui/palette.h"
#include "update/update_check.h"
#include "update/update_command.h"

namespace {

using inkra::Status;
using inkra::build::VERSION;

void print_help() {
  std::cout << "inkra " << VERSION << " \u2014 Terminal client for the INKRA blogging platform\n"
            << "\n"
            << "Usage: inkra [command]\n"
            << "\n"
            << "Commands:\n"
            << "  update       Update to the latest version\n"
            << "\n"
            << "Options:\n"
            << "  -V, --version  Print version\n"
            << "  -h, --help     Print help\n";
}

void print_banner() {
  using inkra::ui::ACCENT;
  using inkra::ui::foreground_escape;
  using inkra::ui::MUTED;
  std::cout << "\n"
            << "  " << foreground_escape(ACCENT, "1") << "  I N K R A\x1b[0m\n"
            << "\n"
            << "  " << foreground_escape(MUTED, "3") << "  Write, publish, done.\x1b[0m\n"
            << "\n"
            << "  " << foreground_escape(MUTED) << "  " << inkra::build::WEB_ADDRESS << "\x1b[0m\n"
            << "\n"
            << std::flush;
}

void print_error(const inkra::Error& error) {
  std::cerr << "Error: " << inkra::render_chain(error) << std::flush;
}

// The cursor must not stay hidden whatever happened to the restore.
void release_terminal() {
  if (auto shown = inkra::platform::show_cursor(); !shown) {
    // The platform's message names the step already; the reason is its innermost cause.
    std::cerr << "Failed to show the cursor: " << shown.error().chain().back() << "\n"
              << std::flush;
  }
}

// Switches the console to full-screen mode, runs the application, restores the
// console, then reports the run's error and says goodbye. Fails only when switching
// the console on or off fails.
Status full_screen_run(inkra::app::Runtime& runtime) {
  // An output that is no terminal (a file, a pipe) gets no byte of the screen's: its
  // size is asked before anything is switched on.
  inkra::tui::TerminalBackend backend;
  if (auto size = backend.size(); !size) return forward_error(size);
  // Whichever way this ends, the guard gives back what it switched on.
  inkra::platform::ConsoleGuard console;
  if (auto on = console.enter_full_screen(); !on) return on;
  inkra::tui::Terminal terminal(backend);
  inkra::tui::EventSource events;

  const Status run = inkra::app::run_app(terminal, events, runtime,
                                         [] { return inkra::update::check_for_update(); });

  if (auto restored = console.restore(); !restored) {
    release_terminal();
    return restored;
  }
  if (!run) print_error(run.error());
  print_banner();
  return {};
}

// Reads the command line and does what its first word asks; the exit status.
int async_main(inkra::app::Runtime& runtime, int argc, char** argv) {
  if (argc < 2) {
    if (auto run = full_screen_run(runtime); !run) {
      print_error(run.error());
      return 1;
    }
    return 0;
  }
  const std::string_view command = argv[1];
  if (command == "-V" || command == "--version") {
    std::cout << "inkra " << VERSION << "\n" << std::flush;
  } else if (command == "-h" || command == "--help") {
    print_help();
    std::cout << std::flush;
  } else if (command == "update") {
    inkra::update::run_update_command(std::cout, std::cerr);
  } else {
    std::cerr << "Unknown command: " << inkra::utf8::printable(command) << "\n"
              << "Run 'inkra --help' for usage.\n"
              << std::flush;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A terminal or server that goes away must fail a write, not end the process.
  std::signal(SIGPIPE, SIG_IGN);
  inkra::net::init_http();
  auto runtime = inkra::app::Runtime::create();
  if (!runtime) {
    std::cerr << "Failed building the Runtime: " << runtime.error().message() << "\n";
    return 101;
  }
  const int status = async_main(**runtime, argc, argv);
  // A background check still waiting for the release source gets a moment, not a wait.
  inkra::app::exit_process(std::move(*runtime), status);
}
