#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace inkra::markup {

// What a part of the top level of an HTML text holds.
enum class PartKind {
  Block,    // elements the body holds as blocks of their own (p, div, ul, pre...)
  Inline,   // a run of text, inline elements and comments, which the body lays out as
            // one paragraph
  Dropped,  // source the parser leaves out of the tree (a doctype, a stray end tag)
};

// A part: the source bytes [begin, end), from its first character that is not white
// space to its last.
struct HtmlPart {
  std::size_t begin = 0;
  std::size_t end = 0;
  PartKind kind = PartKind::Block;

  bool operator==(const HtmlPart&) const = default;
};

// The top level of `html`, read as a body fragment, cut into parts in source order. The
// parts do not overlap and only white space lies between them: top-level elements whose
// source interleaves (misnested tags, content the parser moved) share one part. Nothing
// when the HTML nests too deeply to be parsed.
std::optional<std::vector<HtmlPart>> top_level_parts(std::string_view html);

}  // namespace inkra::markup
