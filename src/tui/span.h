#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "tui/style.h"

namespace inkra::tui {

// A run of text drawn in one style. The text may hold anything: the buffer shows
// control characters and invalid bytes as U+FFFD.
struct Span {
  std::string content;
  Style style;

  Span() = default;
  // A span of `text` in `style` (by default the style of whatever lies below).
  Span(std::string text, Style span_style = {}) : content(std::move(text)), style(span_style) {}
  Span(const char* text, Style span_style = {}) : content(text), style(span_style) {}

  // Terminal cells the text takes.
  std::size_t width() const;

  bool operator==(const Span&) const = default;
};

}  // namespace inkra::tui
