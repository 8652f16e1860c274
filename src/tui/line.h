#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "tui/span.h"

namespace inkra::tui {

// Where a line stands inside the width it is given.
enum class Alignment : std::uint8_t { Left, Center };

// One row of text made of spans. `style` is laid under every span's own style;
// `alignment`, when set, overrides the alignment of the paragraph or title holding it.
struct Line {
  std::vector<Span> spans;
  std::optional<Alignment> alignment;
  Style style;

  Line() = default;
  // A line of the given spans.
  Line(std::vector<Span> line_spans, Style line_style = {})
      : spans(std::move(line_spans)), style(line_style) {}
  // A line of one span; a text or a `Span(text, style)` converts to it.
  Line(Span span) { spans.push_back(std::move(span)); }
  Line(const char* text, Style span_style = {}) : Line(Span(text, span_style)) {}

  // Terminal cells of all spans together, counted no further than `limit`.
  std::size_t width(std::size_t limit = SIZE_MAX) const;

  bool operator==(const Line&) const = default;
};

}  // namespace inkra::tui
