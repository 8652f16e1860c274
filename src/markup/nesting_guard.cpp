#include "markup/nesting_guard.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/ascii.h"

namespace inkra::markup::detail {
namespace {

// Elements that never hold others open (void ones) or whose end the parser implies when a
// sibling starts (p, li, table rows...): they add no lasting depth of their own.
constexpr std::array<std::string_view, 34> FLAT_NAMES = {
    "area",    "base",     "br",     "col",   "embed", "hr",    "img",   "input", "link",
    "meta",    "param",    "source", "track", "wbr",   "p",     "li",    "dt",    "dd",
    "option",  "optgroup", "tr",     "td",    "th",    "thead", "tbody", "tfoot", "colgroup",
    "caption", "rb",       "rt",     "rtc",   "rp",    "html",  "body"};

std::string lowered_name(std::string_view html, std::size_t start, std::size_t& end) {
  end = start;
  std::string name;
  while (end < html.size() && html[end] != '>' && html[end] != '/' && html[end] != ' ' &&
         html[end] != '\t' && html[end] != '\n' && html[end] != '\r' && html[end] != '\f') {
    char c = html[end];
    name += ascii::lower(c);
    ++end;
  }
  return name;
}

bool is_flat(std::string_view name) {
  return std::find(FLAT_NAMES.begin(), FLAT_NAMES.end(), name) != FLAT_NAMES.end();
}

}  // namespace

Status check_nesting(std::string_view html, std::size_t limit) {
  std::size_t depth = 0;
  std::size_t pos = 0;
  while ((pos = html.find('<', pos)) != std::string_view::npos) {
    ++pos;
    if (html.substr(pos).starts_with("!--")) {
      std::size_t close = html.find("-->", pos + 3);
      pos = close == std::string_view::npos ? html.size() : close + 3;
      continue;
    }
    bool closing = pos < html.size() && html[pos] == '/';
    std::size_t name_start = closing ? pos + 1 : pos;
    if (name_start >= html.size() || !ascii::is_alpha(html[name_start])) continue;
    std::size_t name_end = 0;
    std::string name = lowered_name(html, name_start, name_end);
    pos = name_end;
    if (is_flat(name)) continue;
    if (closing) {
      if (depth > 0) --depth;
    } else if (++depth > limit) {
      return fail("HTML nests deeper than " + std::to_string(limit) + " elements");
    }
  }
  return {};
}

}  // namespace inkra::markup::detail
