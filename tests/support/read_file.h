#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace inkra::test_support {

// Returns the whole contents of a file, or none when it cannot be opened.
std::optional<std::string> read_file(const std::filesystem::path& file);

}  // namespace inkra::test_support
