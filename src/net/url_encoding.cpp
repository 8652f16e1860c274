#include "net/url_encoding.h"

#include "base/ascii.h"

namespace inkra::net {
namespace {

template <class Keep>
std::string percent_encode(std::string_view text, bool blank_as_plus, Keep keep) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (keep(c)) {
      out += c;
    } else if (blank_as_plus && c == ' ') {
      out += '+';
    } else {
      ascii::append_percent_escape(out, static_cast<unsigned char>(c));
    }
  }
  return out;
}

}  // namespace

std::string encode_path_segment(std::string_view text) {
  // "." and ".." are dot segments, which URL resolution and any path-normalising server
  // on the way would remove together with the segment before them.
  if (text == ".") return "%2E";
  if (text == "..") return "%2E%2E";
  return percent_encode(text, false, [](char c) {
    return ascii::is_alnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
  });
}

std::string encode_form_component(std::string_view text) {
  return percent_encode(text, true, [](char c) {
    return ascii::is_alnum(c) || c == '*' || c == '-' || c == '.' || c == '_';
  });
}

}  // namespace inkra::net
