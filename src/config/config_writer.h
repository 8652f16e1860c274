#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "config/config.h"

namespace inkra::config {

// The TOML string that denotes `text` (valid UTF-8), in the first form that fits it:
// basic, literal, multi-line basic, multi-line literal, else the escaped form.
std::string toml_string(std::string_view text);

// The file text of `config`: the lines "api_key = ..." and "base_url = ...", each ending
// in a line feed. Fails when a value is not valid UTF-8, since no TOML file can hold it.
Result<std::string> format_config(const Config& config);

}  // namespace inkra::config
