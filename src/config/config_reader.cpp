#include "config/config_reader.h"

#include <toml++/toml.h>

#include <optional>
#include <string>

#include "config/nesting_depth.h"

namespace inkra::config {
namespace {

std::string type_name(toml::node_type type) {
  switch (type) {
    case toml::node_type::table:
      return "table";
    case toml::node_type::array:
      return "array";
    case toml::node_type::string:
      return "string";
    case toml::node_type::integer:
      return "integer";
    case toml::node_type::floating_point:
      return "float";
    case toml::node_type::boolean:
      return "boolean";
    case toml::node_type::date:
      return "date";
    case toml::node_type::time:
      return "time";
    case toml::node_type::date_time:
      return "date-time";
    case toml::node_type::none:
      break;
  }
  return "nothing";
}

// The string under `key` of the root table: none when the key is absent, an error when
// it holds another type.
Result<std::optional<std::string>> string_field(const toml::table& root, std::string_view key) {
  const toml::node* node = root.get(key);
  if (node == nullptr) return std::optional<std::string>();
  if (const auto* text = node->as_string()) return std::optional<std::string>(text->get());
  return fail("invalid type for `" + std::string(key) + "`: expected a string, found " +
              type_name(node->type()));
}

Result<toml::table> parse_document(std::string_view text) {
  // The reader descends once per level, with no bound of its own on dotted keys and
  // headers, so a deep enough file would overflow the stack at every start.
  if (nests_deeper_than(text, MAX_NESTING_DEPTH)) {
    return fail("Keys, tables or values nested more than " + std::to_string(MAX_NESTING_DEPTH) +
                " levels deep");
  }
  try {
    return toml::parse(text);
  } catch (const toml::parse_error& error) {
    const toml::source_position& at = error.source().begin;
    return fail(std::string(error.description()) + " at line " + std::to_string(at.line) +
                ", column " + std::to_string(at.column));
  }
}

}  // namespace

Result<Config> parse_config(std::string_view text) {
  const Result<toml::table> root = parse_document(text);
  if (!root) return tl::unexpected(root.error());
  Result<std::optional<std::string>> api_key = string_field(*root, "api_key");
  if (!api_key) return tl::unexpected(std::move(api_key.error()));
  if (!*api_key) return fail("missing field `api_key`");
  Result<std::optional<std::string>> base_url = string_field(*root, "base_url");
  if (!base_url) return tl::unexpected(std::move(base_url.error()));
  Config config{.api_key = std::move(**api_key)};
  if (*base_url) config.base_url = std::move(**base_url);
  return config;
}

}  // namespace inkra::config
