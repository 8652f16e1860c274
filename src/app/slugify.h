#pragma once

#include <string>
#include <string_view>

namespace inkra::app {

// Returns the slug of a blog name: lower-cased in full, each blank turned into "-",
// and only "-", ASCII letters and digits, alphabetic characters and numbers kept.
// Runs of "-" stay, nothing is trimmed, and the result may be empty.
std::string slugify(std::string_view name);

}  // namespace inkra::app
