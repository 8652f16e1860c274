#include "config/config_writer.h"

#include "base/ascii.h"
#include "base/utf8.h"

namespace inkra::config {
namespace {

// Characters no TOML string may hold unescaped; tab and line feed are handled apart.
bool is_toml_control(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t' && c != '\n') || byte == 0x7F;
}

bool has_control(std::string_view text) {
  for (char c : text) {
    if (is_toml_control(c)) return true;
  }
  return false;
}

bool has(std::string_view text, char c) {
  return text.find(c) != std::string_view::npos;
}

bool has_run_of_three(std::string_view text, char quote) {
  return text.find(std::string(3, quote)) != std::string_view::npos;
}

std::string with_tabs_escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out;
}

void append_unicode_escape(std::string& out, char c) {
  out += "\\u00";
  ascii::append_hex_byte(out, static_cast<unsigned char>(c), ascii::UPPER_HEX_DIGITS);
}

// The escaped body. In the multi-line form line feeds stay, and only every third
// double quote of a run is escaped, which is enough to keep the closing delimiter unique.
std::string escaped(std::string_view text, bool multi_line) {
  std::string out;
  int quote_run = 0;
  for (char c : text) {
    quote_run = c == '"' ? quote_run + 1 : 0;
    if (multi_line && (c == '\n' || (c == '"' && quote_run < 3))) {
      out += c;
    } else if (const std::string_view escape = ascii::short_escape(c); !escape.empty()) {
      out += escape;
      if (c == '"') quote_run = 0;
    } else if (is_toml_control(c)) {
      append_unicode_escape(out, c);
    } else {
      out += c;
    }
  }
  return out;
}

// A multi-line string's opening delimiter; a line feed after it is dropped by readers, so
// one is added exactly when the text holds a line feed, keeping a leading one intact.
std::string multi_line_opening(std::string_view delimiter, std::string_view text) {
  std::string out(delimiter);
  if (has(text, '\n')) out += '\n';
  return out;
}

}  // namespace

std::string toml_string(std::string_view text) {
  const bool control = has_control(text);
  const bool line_feed = has(text, '\n');
  const bool backslash = has(text, '\\');
  if (!control && !line_feed && !backslash && !has(text, '"')) {
    return '"' + with_tabs_escaped(text) + '"';
  }
  if (!control && !line_feed && !has(text, '\'')) {
    return '\'' + std::string(text) + '\'';
  }
  if (!control && !backslash && !has_run_of_three(text, '"')) {
    return multi_line_opening("\"\"\"", text) + with_tabs_escaped(text) + "\"\"\"";
  }
  if (!control && !has_run_of_three(text, '\'')) {
    return multi_line_opening("'''", text) + std::string(text) + "'''";
  }
  if (!line_feed) return '"' + escaped(text, false) + '"';
  return multi_line_opening("\"\"\"", text) + escaped(text, true) + "\"\"\"";
}

Result<std::string> format_config(const Config& config) {
  if (!utf8::is_valid(config.api_key)) return fail("The API key is not valid UTF-8");
  if (!utf8::is_valid(config.base_url)) return fail("The base URL is not valid UTF-8");
  return "api_key = " + toml_string(config.api_key) +
         "\nbase_url = " + toml_string(config.base_url) + "\n";
}

}  // namespace inkra::config
