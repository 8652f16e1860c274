#pragma once

#include <string_view>

namespace inkra::app {

// Hands each editor line of a text to `visit`, as a view into the text: the text cut at
// line feeds (a carriage return just before one goes too), no extra empty line after a
// final line feed, at least one line.
template <class Visit>
void for_each_editor_line(std::string_view text, Visit visit) {
  bool any = false;
  for (std::size_t feed = text.find('\n'); feed != std::string_view::npos; feed = text.find('\n')) {
    std::string_view line = text.substr(0, feed);
    if (line.ends_with('\r')) line.remove_suffix(1);
    visit(line);
    any = true;
    text.remove_prefix(feed + 1);
  }
  if (!text.empty() || !any) visit(text);
}

}  // namespace inkra::app
