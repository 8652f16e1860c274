#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace inkra::update {

// A semantic version; build metadata is dropped on reading since precedence ignores it.
struct SemVer {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre_release;  // dot-separated identifiers, empty for a release
};

// The version written in `text` ("1.2.3", "1.2.3-rc.1+build.5"), with no leading 'v';
// a SemVerError naming the text otherwise.
Result<SemVer> parse_semver(std::string_view text);

// Semantic-version precedence: numbers first, then a pre-release below its release,
// then pre-release identifiers field by field.
std::strong_ordering compare_precedence(const SemVer& a, const SemVer& b);

// True when `candidate` keeps `current`'s major version and, while major is 0, its minor.
bool is_compatible(const SemVer& current, const SemVer& candidate);

}  // namespace inkra::update
