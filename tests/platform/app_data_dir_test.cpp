/*
 * Tests how app_data_dir picks a directory from XDG_CONFIG_HOME and HOME. An absolute
 * XDG_CONFIG_HOME is used as it is, while a relative, empty or unset one falls back to HOME plus
 * /.config. With HOME unset or empty, and no usable XDG_CONFIG_HOME, the result is an error with a
 * single message.
 */
#include "platform/app_data_dir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/scoped_environment.h"

namespace inkra::platform {
namespace {

TEST(AppDataDir, Choice) {
  // One case; nullopt for xdg or home leaves that variable unset, and nullopt for expected means
  // the error.
  struct Case {
    std::optional<std::string> xdg;  // none: unset
    std::optional<std::string> home;
    std::optional<std::string> expected;  // none: the error
  };
  // clang-format off
  const Case cases[] = {
      {"/x/conf", "/home/u", "/x/conf"},
      {"relative/conf", "/home/u", "/home/u/.config"},
      {std::nullopt, "/home/u", "/home/u/.config"},
      {"", "/home/u", "/home/u/.config"},
      {std::nullopt, std::nullopt, std::nullopt},
      {"relative", "", std::nullopt},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A new ScopedEnvironment each pass, so every case sets both variables itself.
    test_support::ScopedEnvironment env;
    env.set("XDG_CONFIG_HOME", c.xdg);
    env.set("HOME", c.home);
    const auto dir = app_data_dir();
    if (c.expected) {
      ASSERT_TRUE(dir) << dir.error().message();
      EXPECT_EQ(dir->string(), *c.expected);
    } else {
      ASSERT_FALSE(dir);
      EXPECT_EQ(dir.error().message(), "Could not determine config directory");
      // One message means no underlying cause is attached.
      EXPECT_EQ(dir.error().chain().size(), 1u);
    }
  }
}

}  // namespace
}  // namespace inkra::platform
