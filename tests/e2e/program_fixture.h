#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "e2e/pty_session.h"
#include "support/fake_service.h"
#include "support/temporary_folder.h"

// A fixture for scenarios that run the program's test build against the loopback fake
// service, in a settings folder of their own. Nothing a scenario does leaves the machine:
// the background update check is pointed at a closed loopback port.
namespace inkra::e2e {

class ProgramTest : public ::testing::Test {
 protected:
  // The environment the program runs in: its own settings and home folders, then
  // `extra_environment` laid over them.
  std::map<std::string, std::string> environment() const;
  // The settings file the program reads and writes.
  std::filesystem::path config_file() const;
  // Writes a settings file holding `api_key` and the fake service's address.
  void write_config(const std::string& api_key);
  // The fake service takes `api_key` and the settings file holds it: the program starts
  // signed in.
  void start_signed_in(const std::string& api_key = "key");
  // The settings file's text, empty when there is none.
  std::string read_config() const;

  // Starts the program full-screen; fails the test when it cannot start. Its standard
  // output goes to `output`, which for a file is `output_file()`.
  std::unique_ptr<PtySession> start(std::uint16_t rows = 30, std::uint16_t columns = 100,
                                    StandardOutput output = StandardOutput::Terminal);
  // Starts the program full-screen as a shell with job control would (see SessionOptions).
  std::unique_ptr<PtySession> start_as_job();
  // The file a program started with StandardOutput::File writes.
  std::filesystem::path output_file() const { return home.path() / "standard-output"; }
  // Starts a session as `options` say; fails the test when it cannot start.
  std::unique_ptr<PtySession> start_with(const SessionOptions& options);
  // Runs the program with arguments and pipes instead of a terminal.
  CommandResult run(const std::vector<std::string>& args) const;

  // Ends a session with `quit_keys`, expects a clean end, and returns what it wrote.
  void expect_clean_exit(PtySession& session, std::string_view quit_keys = "q");

  fake::FakeService service;
  // The scenario's home folder; its settings folder lies below it.
  test_support::TemporaryFolder home{"inkra-e2e"};
  // Variables a scenario adds or replaces, such as another release address.
  std::map<std::string, std::string> extra_environment;
};

// Keys as the terminal sends them.
namespace keys {
inline constexpr std::string_view ENTER = "\r";
inline constexpr std::string_view TAB = "\t";
inline constexpr std::string_view ESC = "\x1b";
inline constexpr std::string_view UP = "\x1b[A";
inline constexpr std::string_view DOWN = "\x1b[B";
inline constexpr std::string_view RIGHT = "\x1b[C";
inline constexpr std::string_view LEFT = "\x1b[D";
inline constexpr std::string_view BACKSPACE = "\x7f";
inline constexpr std::string_view F1 = "\x1bOP";
inline constexpr std::string_view F2 = "\x1bOQ";
inline constexpr std::string_view F3 = "\x1bOR";
inline constexpr std::string_view F4 = "\x1bOS";
inline constexpr std::string_view F5 = "\x1b[15~";
inline constexpr std::string_view F6 = "\x1b[17~";
inline constexpr std::string_view F8 = "\x1b[19~";
inline constexpr std::string_view F9 = "\x1b[20~";
inline constexpr std::string_view F10 = "\x1b[21~";
inline constexpr std::string_view F12 = "\x1b[24~";
}  // namespace keys

}  // namespace inkra::e2e
