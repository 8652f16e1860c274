#include "app/run_app.h"

#include <chrono>
#include <future>
#include <variant>

#include "api/api_client.h"
#include "app/handle_key.h"
#include "app/loaders.h"
#include "app/make_app.h"
#include "config/config_file.h"
#include "editor/view.h"
#include "platform/console.h"
#include "ui/draw_ui.h"

namespace inkra::app {
namespace {

constexpr std::chrono::milliseconds INPUT_WAIT{100};

// Takes the check's result once it has ended; a check that threw leaves no notice.
void take_finished_check(std::future<std::optional<std::string>>& check, state::App& app) {
  if (!check.valid() || check.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    return;
  }
  try {
    app.update_available = check.get();
  } catch (...) {
    // A failed check changes nothing: the footer simply shows no notice.
  }
}

// Fills a fresh record from the configuration file: with a key, the client is made,
// the main screen chosen and the blogs loaded. Every failure of the file is dropped.
void start_from_config(state::App& app) {
  auto loaded = config::load_config();
  if (!loaded || !*loaded) return;
  const config::Config& config = **loaded;
  app.api_key = config.api_key;
  app.server = config.base_url;
  if (auto client = api::ApiClient::create(config)) app.client = std::move(*client);
  app.screen = state::Screen::Main;
  load_blogs(app);
}

}  // namespace

Status run_app(tui::Terminal& terminal, tui::EventSource& events, Runtime& runtime,
               UpdateCheck check) {
  state::App app = make_app();
  start_from_config(app);
  std::future<std::optional<std::string>> pending = runtime.spawn(std::move(check));

  while (true) {
    take_finished_check(pending, app);
    // Back from a stop, the console's screen is a fresh one.
    if (platform::take_console_resumed()) terminal.invalidate();
    if (auto drawn = terminal.draw(
            [&](tui::Frame& frame) { ui::draw_ui(frame, app, {.editor = editor::draw_editor}); });
        !drawn) {
      return drawn;
    }
    if (!app.running) return {};
    auto ready = events.wait_for_event(INPUT_WAIT);
    if (!ready) return forward_error(ready);
    if (!*ready) continue;
    auto event = events.read_event();
    if (!event) return forward_error(event);
    if (const auto* key = std::get_if<tui::KeyEvent>(&*event)) {
      handle_key(app, key->code, key->modifiers);
    }
  }
}

}  // namespace inkra::app
