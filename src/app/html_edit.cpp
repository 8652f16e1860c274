#include "app/html_edit.h"

#include <optional>

#include "app/editor_lines.h"
#include "app/line_diff.h"
#include "markup/markdown_to_html.h"
#include "markup/top_level_parts.h"

namespace inkra::app {
namespace {

// The writer edits HTML the converter refused as the HTML itself, in an editor whose
// language is otherwise Markdown. Where a changed stretch of lines stands decides how it
// is read:
// - Between top-level blocks, replacing nothing or only whole block elements, it is new
//   content and reads as Markdown, like any text typed into the editor: a typed paragraph
//   becomes <p>, and a block element's line edited in place passes through unchanged,
//   since CommonMark keeps a line opening with a block tag as HTML.
// - Anywhere else it goes as typed, as HTML: inside an element, a text or a comment that
//   spans lines, over text and inline elements that the body holds outside any block, or
//   over source the parser dropped. Read as Markdown there, it would put <p> tags into
//   the element (a <p> inside a <p> closes the first early), break the verbatim text of a
//   <pre>, or turn lines of a paragraph such as "* …" or "1999. …" into lists.
// - HTML too deeply nested to be read gives no places: every change goes as typed.
bool reads_as_markdown(const std::optional<std::vector<markup::HtmlPart>>& parts, std::size_t from,
                       std::size_t to) {
  if (!parts) return false;
  for (const markup::HtmlPart& part : *parts) {
    bool splits = (part.begin < from && from < part.end) || (part.begin < to && to < part.end);
    bool replaced = from <= part.begin && part.end <= to;
    if (splits || (replaced && part.kind != markup::PartKind::Block)) return false;
  }
  return true;
}

// One editor line of the opened text: its bytes and where they start.
struct OpenedLine {
  std::string_view text;
  std::size_t begin;
};

std::vector<OpenedLine> opened_lines(std::string_view opened) {
  std::vector<OpenedLine> lines;
  for_each_editor_line(opened, [&](std::string_view line) {
    lines.push_back({line, static_cast<std::size_t>(line.data() - opened.data())});
  });
  return lines;
}

// The line end the text uses, for lines the writer added.
std::string_view line_end_of(std::string_view text) {
  std::size_t feed = text.find('\n');
  return feed != std::string_view::npos && feed > 0 && text[feed - 1] == '\r' ? "\r\n" : "\n";
}

}  // namespace

std::string edited_html(std::string_view opened, const std::vector<std::string>& lines) {
  const std::vector<OpenedLine> before = opened_lines(opened);
  std::vector<std::string_view> old_texts;
  old_texts.reserve(before.size());
  for (const OpenedLine& line : before) old_texts.push_back(line.text);
  const std::vector<std::string_view> new_texts(lines.begin(), lines.end());
  const std::vector<LineChange> changes = line_changes(old_texts, new_texts);
  const std::optional<std::vector<markup::HtmlPart>> parts = markup::top_level_parts(opened);
  auto start_of = [&](std::size_t line) {
    return line < before.size() ? before[line].begin : opened.size();
  };
  const std::string_view line_end = line_end_of(opened);
  std::string out;
  std::size_t copied = 0;
  std::string_view last_end;
  for (const LineChange& change : changes) {
    const std::size_t from = start_of(change.old_begin);
    const std::size_t to = start_of(change.old_end);
    out.append(opened.substr(copied, from - copied));
    // The last line may have no line end of its own to separate it from what follows.
    if (!out.empty() && out.back() != '\n') out += line_end;
    const bool markdown = reads_as_markdown(parts, from, to);
    // Markdown is read with line feeds; lines sent as typed take the text's own line end.
    last_end = markdown ? "\n" : line_end;
    std::string typed;
    for (std::size_t i = change.new_begin; i < change.new_end; ++i) {
      typed += lines[i];
      typed += last_end;
    }
    out += markdown ? markup::markdown_to_html(typed) : typed;
    copied = to;
  }
  out.append(opened.substr(copied));
  // Changed at its very end, the text still ends as it did: with a line end or without.
  if (copied == opened.size() && !opened.ends_with('\n') && out.ends_with(last_end)) {
    out.resize(out.size() - last_end.size());
  }
  return out;
}

}  // namespace inkra::app
