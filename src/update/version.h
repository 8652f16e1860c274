#pragma once

#include <string_view>

namespace inkra::update {

// The program's own version: what `--version` prints and what the update compares against.
inline constexpr std::string_view VERSION = "0.1.10";

}  // namespace inkra::update
