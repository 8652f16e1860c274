/*
 * Implements ProgramTest. It builds the environment the program runs in, writes and reads the
 * settings file below the scenario's home folder, and starts the program either in a
 * pseudo-terminal session or with plain pipes. All terminal starts pass through `start_with`, so
 * each of them fails the test the same way when the program cannot start. `expect_clean_exit`
 * checks that the program gave the terminal back in its normal state.
 */
#include "e2e/program_fixture.h"

#include <fstream>

#include "support/read_file.h"

namespace inkra::e2e {

std::map<std::string, std::string> ProgramTest::environment() const {
  std::map<std::string, std::string> env = extra_environment;
  // `insert` keeps keys that are already present, so an entry in `extra_environment` wins over
  // these defaults. The release address points at loopback port 1.
  env.insert({
      {"XDG_CONFIG_HOME", (home.path() / "config").string()},
      {"HOME", home.path().string()},
      {"INKRA_TEST_RELEASE_API_URL", "http://127.0.0.1:1"},
  });
  return env;
}

std::filesystem::path ProgramTest::config_file() const {
  return home.path() / "config" / "inkra" / "config.toml";
}

void ProgramTest::write_config(const std::string& api_key) {
  std::filesystem::create_directories(config_file().parent_path());
  // Writes two lines: the key and the fake service's base address, each in double quotes.
  std::ofstream(config_file()) << "api_key = \"" << api_key << "\"\nbase_url = \""
                               << service.base_url() << "\"\n";
}

void ProgramTest::start_signed_in(const std::string& api_key) {
  service.add_api_key(api_key);
  write_config(api_key);
}

std::string ProgramTest::read_config() const {
  // A missing or unreadable file gives an empty string.
  return test_support::read_file(config_file()).value_or("");
}

std::unique_ptr<PtySession> ProgramTest::start(std::uint16_t rows, std::uint16_t columns,
                                               StandardOutput output) {
  // The output file is passed on every start, but it is opened only when `output` is
  // StandardOutput::File.
  return start_with({.program = INKRA_E2E_PROGRAM,
                     .args = {},
                     .env = environment(),
                     .rows = rows,
                     .columns = columns,
                     .standard_output = output,
                     .output_file = output_file().string()});
}

std::unique_ptr<PtySession> ProgramTest::start_as_job() {
  // Size and standard output keep the SessionOptions defaults.
  return start_with(
      {.program = INKRA_E2E_PROGRAM, .args = {}, .env = environment(), .job_control = true});
}

std::unique_ptr<PtySession> ProgramTest::start_with(const SessionOptions& options) {
  std::string error;
  auto session = PtySession::start(options, &error);
  // EXPECT rather than ASSERT, so the null session still reaches the caller, which then stops with
  // its own ASSERT.
  EXPECT_TRUE(session) << error;
  return session;
}

CommandResult ProgramTest::run(const std::vector<std::string>& args) const {
  return run_command(INKRA_E2E_PROGRAM, args, environment());
}

// Types `quit_keys`, then expects exit status 0, the main screen back, a visible cursor, and
// canonical mode with echo restored.
void ProgramTest::expect_clean_exit(PtySession& session, std::string_view quit_keys) {
  session.type(quit_keys);
  EXPECT_EQ(session.wait_exit(), 0);
  EXPECT_FALSE(session.alternate_screen());
  EXPECT_TRUE(session.cursor_visible());
  EXPECT_TRUE(session.terminal_cooked());
}

}  // namespace inkra::e2e
