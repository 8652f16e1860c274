#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/program_fixture.h"

namespace inkra::e2e {
namespace {

class ConfigFileStart : public ProgramTest {};

// A settings file nested deeper than any reader's stack allows is one that does not
// parse: the program starts as without a file, and leaves the file as it is.
TEST_F(ConfigFileStart, DeeplyNestedFileStartsOnTheWelcomeScreen) {
  service.add_api_key("key");
  std::string names = "a";
  for (int i = 1; i < 60'000; ++i) names += ".a";
  const std::string good_lines = "api_key = \"key\"\nbase_url = \"" + service.base_url() + "\"\n";
  const std::string deep_lines[] = {names + " = 1\n", "[" + names + "]\n"};
  for (const std::string& deep : deep_lines) {
    SCOPED_TRACE(deep.substr(0, 10));
    std::filesystem::create_directories(config_file().parent_path());
    std::ofstream(config_file()) << good_lines << deep;
    auto session = start();
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->wait_for_text("Login with email")) << session->screen_text();
    EXPECT_TRUE(service.requests().empty());
    expect_clean_exit(*session, keys::ESC);
    EXPECT_EQ(read_config(), good_lines + deep);
  }
}

}  // namespace
}  // namespace inkra::e2e
