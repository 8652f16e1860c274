#include "markup/nesting_guard.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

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

bool is_tag_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// True when the start tag whose attributes begin at `pos` ends in "/>", read as the HTML
// tokenizer reads attributes (a quoted value may hold either character); `pos` is left
// after the tag, or at the end of the text when the tag never ends.
bool ends_self_closed(std::string_view html, std::size_t& pos) {
  while (pos < html.size()) {
    char c = html[pos];
    if (is_tag_space(c)) {
      ++pos;
    } else if (c == '>') {
      ++pos;
      return false;
    } else if (c == '/') {
      ++pos;
      if (pos < html.size() && html[pos] == '>') {
        ++pos;
        return true;
      }
    } else {
      // An attribute: its name, then perhaps '=' and a value.
      ++pos;
      while (pos < html.size() && !is_tag_space(html[pos]) && html[pos] != '/' &&
             html[pos] != '>' && html[pos] != '=') {
        ++pos;
      }
      std::size_t equals = html.find_first_not_of(" \t\n\r\f", pos);
      if (equals == std::string_view::npos || html[equals] != '=') continue;
      pos = html.find_first_not_of(" \t\n\r\f", equals + 1);
      if (pos == std::string_view::npos) break;
      if (html[pos] == '"' || html[pos] == '\'') {
        std::size_t close = html.find(html[pos], pos + 1);
        if (close == std::string_view::npos) break;
        pos = close + 1;
      } else {
        while (pos < html.size() && !is_tag_space(html[pos]) && html[pos] != '>') ++pos;
      }
    }
  }
  pos = html.size();
  return false;
}

// True when the innermost of the open elements that switch between HTML and foreign
// content is an SVG or MathML root, where "/>" closes an element as it opens.
bool in_foreign_content(const std::vector<std::string>& open) {
  constexpr std::array<std::string_view, 9> HTML_POINTS = {
      "foreignobject", "desc", "title", "mi", "mo", "mn", "ms", "mtext", "annotation-xml"};
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    if (*it == "svg" || *it == "math") return true;
    if (std::find(HTML_POINTS.begin(), HTML_POINTS.end(), *it) != HTML_POINTS.end()) return false;
  }
  return false;
}

}  // namespace

Status check_nesting(std::string_view html, std::size_t limit) {
  // The elements left open, innermost last. An end tag closes the innermost of its name
  // and no more (an end tag the parser would take as closing others too is not trusted
  // to); one whose name is not open closes nothing.
  std::vector<std::string> open;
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
      auto innermost = std::find(open.rbegin(), open.rend(), name);
      if (innermost != open.rend()) open.erase(std::next(innermost).base());
      continue;
    }
    if (in_foreign_content(open) && ends_self_closed(html, pos)) continue;
    open.push_back(std::move(name));
    if (open.size() > limit) {
      return fail("HTML nests deeper than " + std::to_string(limit) + " elements");
    }
  }
  return {};
}

}  // namespace inkra::markup::detail
