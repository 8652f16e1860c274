/*
 * Parses and orders semantic versions for choosing releases. parse_semver peels the text from the
 * right: build metadata after '+' is checked and then dropped, and pre-release identifiers after
 * the first '-' are kept. The remaining core must be exactly three dot-separated numbers.
 * compare_precedence and compare_identifier order versions by semantic-versioning precedence, and
 * is_compatible decides which newer versions count as compatible.
 */
#include "update/semver.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "base/ascii.h"
#include "update/update_error.h"

namespace inkra::update {
namespace {

bool is_identifier_char(char c) {
  return ascii::is_alnum(c) || c == '-';
}

bool is_numeric(std::string_view identifier) {
  return !identifier.empty() && std::all_of(identifier.begin(), identifier.end(),
                                            [](char c) { return ascii::is_digit(c); });
}

// A numeric field: digits only, no leading zero, fits 64 bits.
std::optional<std::uint64_t> read_number(std::string_view text) {
  // "01" is refused but "0" alone is allowed; from_chars reports out of range past 2^64-1, which
  // also refuses the text.
  if (!is_numeric(text) || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Splits dot-separated identifiers; none may be empty or hold other characters.
std::optional<std::vector<std::string>> read_identifiers(std::string_view text) {
  std::vector<std::string> out;
  while (true) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    // substr(0, npos) takes the rest, so the last part gets the same check. An empty part rejects
    // "a..b", a leading or trailing dot, and empty text.
    if (part.empty() || !std::all_of(part.begin(), part.end(), is_identifier_char)) {
      return std::nullopt;
    }
    out.emplace_back(part);
    if (dot == std::string_view::npos) return out;
    text.remove_prefix(dot + 1);
  }
}

// Numeric identifiers compare as numbers without being converted: with leading zeros refused, a
// longer digit string is larger and equal lengths compare by text, so "10" > "9". Numeric
// identifiers rank below alphanumeric ones, so "1" < "alpha".
std::strong_ordering compare_identifier(const std::string& a, const std::string& b) {
  const bool a_numeric = is_numeric(a);
  const bool b_numeric = is_numeric(b);
  if (a_numeric && b_numeric) {
    if (a.size() != b.size()) return a.size() <=> b.size();
    return a.compare(b) <=> 0;
  }
  if (a_numeric != b_numeric)
    return a_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

}  // namespace

Result<SemVer> parse_semver(std::string_view text) {
  const auto invalid = [&] {
    return fail_with(ErrorKind::SemVer, "Not a semantic version: " + std::string(text));
  };
  std::string_view rest = text;
  // The '+' is found first because build metadata may itself hold '-'; "1.0.0+build-7" has no
  // pre-release.
  const std::size_t plus = rest.find('+');
  if (plus != std::string_view::npos) {
    if (!read_identifiers(rest.substr(plus + 1))) return invalid();
    rest = rest.substr(0, plus);
  }
  SemVer version;
  // The first remaining '-' starts the pre-release and later dashes belong to it, so "1.0.0-rc-1"
  // has the single identifier "rc-1".
  const std::size_t dash = rest.find('-');
  if (dash != std::string_view::npos) {
    auto identifiers = read_identifiers(rest.substr(dash + 1));
    if (!identifiers) return invalid();
    for (const auto& identifier : *identifiers) {
      if (is_numeric(identifier) && !read_number(identifier)) return invalid();
    }
    version.pre_release = std::move(*identifiers);
    rest = rest.substr(0, dash);
  }
  std::uint64_t* const fields[] = {&version.major, &version.minor, &version.patch};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t dot = rest.find('.');
    if ((i < 2) == (dot == std::string_view::npos)) return invalid();
    const auto number = read_number(rest.substr(0, dot));
    if (!number) return invalid();
    *fields[i] = *number;
    rest = i < 2 ? rest.substr(dot + 1) : std::string_view{};
  }
  return version;
}

std::strong_ordering compare_precedence(const SemVer& a, const SemVer& b) {
  if (auto c = a.major <=> b.major; c != 0) return c;
  if (auto c = a.minor <=> b.minor; c != 0) return c;
  if (auto c = a.patch <=> b.patch; c != 0) return c;
  // A release outranks its own pre-releases: 1.0.0 > 1.0.0-rc.1.
  if (a.pre_release.empty() != b.pre_release.empty()) {
    return a.pre_release.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
  }
  const std::size_t shared = std::min(a.pre_release.size(), b.pre_release.size());
  for (std::size_t i = 0; i < shared; ++i) {
    if (auto c = compare_identifier(a.pre_release[i], b.pre_release[i]); c != 0) return c;
  }
  // When all shared identifiers tie, the longer list ranks higher: 1.0.0-alpha < 1.0.0-alpha.1.
  return a.pre_release.size() <=> b.pre_release.size();
}

bool is_compatible(const SemVer& current, const SemVer& candidate) {
  if (current.major != candidate.major) return false;
  // From 0.4.1, 0.4.9 is compatible but 0.5.0 is not; from 1.4.1, 1.9.0 is compatible.
  return current.major != 0 || current.minor == candidate.minor;
}

}  // namespace inkra::update
