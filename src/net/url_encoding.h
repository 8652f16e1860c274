#pragma once

#include <string>
#include <string_view>

// Percent-encoding of URL pieces, with upper-case hexadecimal digits.
namespace inkra::net {

// Returns `text` as one path segment: every byte but A-Z a-z 0-9 - . _ ~ as %XX, and
// a segment of only "." or ".." as "%2E" or "%2E%2E".
std::string encode_path_segment(std::string_view text);

// Returns `text` in application/x-www-form-urlencoded form: A-Z a-z 0-9 * - . _ kept,
// a blank as '+', every other byte as %XX.
std::string encode_form_component(std::string_view text);

}  // namespace inkra::net
