#pragma once

#include <string_view>

#include "base/error.h"
#include "config/config.h"

namespace inkra::config {

// The Config read from the root table of the TOML document `text` (a leading UTF-8
// byte-order mark is skipped). "api_key" must be a string, "base_url" a string when
// present (else DEFAULT_BASE_URL); every other key is ignored. Fails with the reader's
// text on malformed TOML, a missing "api_key" or a value of another type, and with a text
// of its own, before the reader sees it, on a text nested deeper than MAX_NESTING_DEPTH.
Result<Config> parse_config(std::string_view text);

}  // namespace inkra::config
