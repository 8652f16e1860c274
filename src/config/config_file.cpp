/*
 * Loads and saves the Config at config_path() by joining location, file I/O, the TOML reader and
 * the writer. Loading treats a file found absent as no config, reads at most MAX_CONFIG_BYTES,
 * refuses bytes that are not UTF-8 before parsing, and prefixes each lower error with the path.
 * Saving creates the private folder before formatting, so a value the writer refuses still leaves
 * a newly made folder.
 */
#include "config/config_file.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/utf8.h"
#include "config/config_reader.h"
#include "config/config_writer.h"
#include "config/file_io.h"
#include "config/location.h"

namespace inkra::config {
namespace {

// Far more than two settings lines need; a larger file is not ours.
constexpr std::size_t MAX_CONFIG_BYTES = std::size_t{1} << 20;

// The file's text, failing on bytes that are not UTF-8 as a read failure.
Result<std::string> read_text(const std::filesystem::path& path) {
  // A failed read passes through unchanged; only a read that succeeded is checked for UTF-8.
  Result<std::string> content = read_file(path, MAX_CONFIG_BYTES);
  if (content && !utf8::is_valid(*content)) return fail("The file is not valid UTF-8");
  return content;
}

}  // namespace

Result<std::optional<Config>> load_config() {
  Result<std::filesystem::path> path = config_path();
  if (!path) return forward_error(path);
  std::error_code ignored;
  // With an error_code, exists gives false when the check itself fails, so such a path also counts
  // as no config.
  if (!std::filesystem::exists(*path, ignored)) return std::optional<Config>();
  Result<std::string> text = read_text(*path);
  if (!text) return fail("Failed to read config from " + path->string(), std::move(text.error()));
  Result<Config> config = parse_config(*text);
  if (!config) {
    return fail("Failed to parse config from " + path->string(), std::move(config.error()));
  }
  return std::optional<Config>(std::move(*config));
}

Status save_config(const Config& config) {
  Result<std::filesystem::path> dir = config_dir();
  if (!dir) return forward_error(dir);
  if (Status made = create_private_dirs(*dir); !made) {
    return fail("Failed to create config dir: " + dir->string(), std::move(made.error()));
  }
  Result<std::filesystem::path> path = config_path();
  if (!path) return forward_error(path);
  Result<std::string> text = format_config(config);
  if (!text) return forward_error(text);
  // The folder is made first, since replace_file creates its temporary file beside the target.
  if (Status written = replace_file(*path, *text); !written) {
    return fail("Failed to write config to " + path->string(), std::move(written.error()));
  }
  return {};
}

}  // namespace inkra::config
