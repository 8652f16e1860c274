/*
 * Implements the shared test helpers. press forwards one key to handle_key, and type decodes UTF-8
 * and presses once per code point. ConfigHome points XDG_CONFIG_HOME at a temporary folder.
 * SignedIn builds an app already on the Main screen, with a client holding an account's key on the
 * fake service. request_lines flattens the recorded requests into "METHOD path" or "METHOD
 * path?query" strings for ElementsAre checks.
 */
#include "app/flow_fixture.h"

#include <fstream>

#include "api/api_client.h"
#include "app/handle_key.h"
#include "app/make_app.h"
#include "base/utf8.h"
#include "support/read_file.h"
#include "support/record_builders.h"

namespace inkra::app::fixtures {
namespace fs = std::filesystem;

void press(state::App& app, tui::KeyCode code, tui::Modifiers modifiers) {
  handle_key(app, code, modifiers);
}

void type(state::App& app, std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    // Each step decodes the code point at pos and advances by its byte length, so é becomes a
    // single press. The decoded length is the only thing moving pos forward.
    const utf8::Decoded decoded = utf8::decode(text, pos);
    press(app, ch(decoded.code_point));
    pos += decoded.length;
  }
}

ConfigHome::ConfigHome() {
  // folder_ is declared before environment_, so it is destroyed after it. The variable is
  // therefore restored before the folder is removed.
  environment_.set("XDG_CONFIG_HOME", folder_.path().string());
}

fs::path ConfigHome::config_file() const {
  return folder_.path() / "inkra" / "config.toml";
}

std::optional<std::string> ConfigHome::config_text() const {
  return test_support::read_file(config_file());
}

void ConfigHome::block_config_dir() const {
  // A plain file named inkra sits where the config folder must be created, so creating that folder
  // fails.
  std::ofstream(folder_.path() / "inkra") << "not a folder";
}

// service is declared before app, so its base_url already exists here. The account's key goes into
// key and the client, and server gets the same loopback URL.
SignedIn::SignedIn() : app(make_app()) {
  key = service.add_account({.name = "Ada", .email = "ada@example.com", .password = "secret"});
  app.client.emplace(*api::ApiClient::create({.api_key = key, .base_url = service.base_url()}));
  app.server = service.base_url();
  app.screen = state::Screen::Main;
}

api::Blog SignedIn::add_blog(std::string_view slug) {
  // The slug serves as both the blog's name and its slug.
  return service.add_blog(test_support::make_blog(std::string(slug), std::string(slug)));
}

api::Post SignedIn::add_post(std::string_view blog_slug, std::string_view title,
                             std::string_view status, std::vector<api::Tag> tags) {
  // The title doubles as the slug.
  return service.add_post(blog_slug, test_support::make_post({.title = std::string(title),
                                                              .slug = std::string(title),
                                                              .status = std::string(status),
                                                              .tags = std::move(tags)}));
}

std::vector<std::string> SignedIn::requests() const {
  return request_lines(service);
}

std::vector<std::string> request_lines(const fake::FakeService& service) {
  std::vector<std::string> lines;
  for (const fake::RecordedRequest& request : service.requests()) {
    std::string line = request.method + " " + request.path;
    // "?" and the query are added only for a non-empty query, so a request without one reads "GET
    // /path".
    if (!request.query.empty()) line += "?" + request.query;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace inkra::app::fixtures
