#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/app.h"
#include "support/fake_service.h"
#include "support/scoped_environment.h"
#include "support/temporary_folder.h"
#include "tui/key.h"

// Helpers shared by the key and flow tests: key presses, a private settings folder and
// a record signed in to the loopback fake service.
namespace inkra::app::fixtures {

// Returns the key code of a key without a character or a number.
constexpr tui::KeyCode key(tui::KeyKind kind) {
  return tui::KeyCode::of(kind);
}
// Returns the code of a typed character.
constexpr tui::KeyCode ch(char32_t c) {
  return tui::KeyCode::character(c);
}
// Returns the code of function key `n`.
constexpr tui::KeyCode fn(std::uint8_t n) {
  return tui::KeyCode::function(n);
}

// Hands one key press to handle_key.
void press(state::App& app, tui::KeyCode code, tui::Modifiers modifiers = tui::Modifiers::None);
// Types each character of a UTF-8 text as one key press.
void type(state::App& app, std::string_view text);

// Points XDG_CONFIG_HOME at a fresh temporary folder while it lives, then restores it.
class ConfigHome {
 public:
  ConfigHome();
  ConfigHome(const ConfigHome&) = delete;
  ConfigHome& operator=(const ConfigHome&) = delete;

  // Returns where config.toml is written.
  std::filesystem::path config_file() const;
  // Returns the file's text, or none when it does not exist.
  std::optional<std::string> config_text() const;
  // Puts a plain file where the program's folder belongs, so saving fails.
  void block_config_dir() const;

 private:
  test_support::TemporaryFolder folder_{"inkra-flows"};
  test_support::ScopedEnvironment environment_;
};

// A fake service with one account, and a record signed in to it with a client.
class SignedIn {
 public:
  SignedIn();

  // Adds a blog with that slug (named after it) and returns it as stored.
  api::Blog add_blog(std::string_view slug);
  // Adds a post to the blog and returns it as stored.
  api::Post add_post(std::string_view blog_slug, std::string_view title,
                     std::string_view status = "draft", std::vector<api::Tag> tags = {});
  // Returns each request as "METHOD path" or "METHOD path?query", oldest first.
  std::vector<std::string> requests() const;

  fake::FakeService service;
  std::string key;
  state::App app;
};

// Returns each request as "METHOD path" or "METHOD path?query", oldest first.
std::vector<std::string> request_lines(const fake::FakeService& service);

}  // namespace inkra::app::fixtures
