#include "markup/block_writer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "markup/html_node.h"
#include "markup/html_syntax.h"
#include "markup/inline_writer.h"
#include "markup/markdown_escape.h"

namespace inkra::markup::detail {
namespace {

using Nodes = std::vector<const GumboNode*>;

// Blank lines between blocks (documents, quotes, loose lists) or none (tight lists,
// whose paragraphs CommonMark writes without <p>).
enum class Spacing { Loose, Tight };

enum class Kind { Paragraph, Heading, Code, Quote, BulletList, OrderedList, Rule, Html };

// How far an HTML block reaches past its text: not at all, to the end of its last line
// (its end marker is on that line), or over further lines.
enum class Reach { None, Line, Lines };

struct Block {
  std::string text;
  Kind kind = Kind::Paragraph;
  char marker = 0;    // the bullet or the ordered delimiter of a list
  int html_kind = 0;  // for HTML blocks, the kind that decides where CommonMark ends it
  Reach reach = Reach::None;
  bool past_first_line = false;  // for HTML blocks, whether the text holds a line end
  bool overrun = false;          // for HTML blocks, text taken in past the end marker
};

bool holds_line_end(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// The HTML block indented as its source line was (CommonMark keeps up to three blanks
// before a tag in the block); other blocks unchanged.
Block indented(Block block, std::string_view space_before) {
  std::string_view indent = space_before.substr(space_before.find_last_of('\n') + 1);
  bool keeps = !indent.empty() && indent.size() <= 3 &&
               indent.find_first_not_of(' ') == std::string_view::npos;
  if (block.kind == Kind::Html && keeps) block.text.insert(0, indent);
  return block;
}

// What a block needs to know of the blocks before it in its container.
struct Place {
  const Block* previous = nullptr;
  bool starts_item = false;
  bool tight = false;
};

constexpr std::size_t MAX_ORDERED_DIGITS = 9;

bool is_whitespace(const GumboNode& node) {
  if (node.type == GUMBO_NODE_WHITESPACE) return true;
  if (node.type != GUMBO_NODE_TEXT) return false;
  std::string_view text = node.v.text.text;
  return text.find_first_not_of(" \t\r\n\f") == std::string_view::npos;
}

Nodes flattened(std::span<const GumboNode* const> nodes) {
  Nodes out;
  auto add = [&out](const GumboNode& node, auto& self) -> void {
    if (is_transparent(node)) {
      for (const GumboNode* child : children_of(node)) self(*child, self);
    } else {
      out.push_back(&node);
    }
  };
  for (const GumboNode* node : nodes) add(*node, add);
  return out;
}

Nodes children(const GumboNode& node) {
  auto list = children_of(node);
  return flattened(Nodes(list.begin(), list.end()));
}

int heading_level(const GumboNode& node) {
  constexpr std::array<std::string_view, 6> NAMES = {"h1", "h2", "h3", "h4", "h5", "h6"};
  for (std::size_t i = 0; i < NAMES.size(); ++i) {
    if (is_html_element(node, NAMES[i])) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace

bool is_block_node(const GumboNode& node) {
  if (node.type == GUMBO_NODE_COMMENT) return false;
  if (!is_element(node) || node.v.element.tag_namespace != GUMBO_NAMESPACE_HTML) return false;
  std::string name = element_name(node);
  return is_block_tag_name(name) || name == "pre" || name == "script" || name == "style" ||
         name == "textarea" || name == "blockquote";
}

namespace {

// Removes blank lines, which would end an HTML block early; HTML collapses the white
// space anyway. The text's first and last pieces join text around it and stay. Lines
// end as CommonMark ends them: at a line feed, a carriage return or both.
std::string without_blank_lines(std::string_view html) {
  std::string out;
  std::size_t start = 0;
  while (true) {
    std::size_t end = html.find_first_of("\r\n", start);
    std::size_t next = end == std::string_view::npos       ? end
                       : html.compare(end, 2, "\r\n") == 0 ? end + 2
                                                           : end + 1;
    std::string_view line = html.substr(start, end == std::string_view::npos ? end : end - start);
    bool inner = start != 0 && end != std::string_view::npos;
    if (!inner || line.find_first_not_of(" \t") != std::string_view::npos) {
      out += html.substr(start, next == std::string_view::npos ? next : next - start);
    }
    if (end == std::string_view::npos) return out;
    start = next;
  }
}

std::string trimmed_line_ends(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\t')) {
    text.pop_back();
  }
  return text;
}

// How far an HTML block of kind 1 to 5 made of `text` reaches: CommonMark ends it on
// the line holding its end marker.
Reach marker_reach(int kind, std::string_view text) {
  constexpr std::array<std::string_view, 5> END_MARKERS = {"", "-->", "?>", ">", "]]>"};
  std::size_t end = std::string::npos;
  std::size_t length = 0;
  if (kind == 1) {
    std::string lowered = ascii::lowered(text);
    for (std::string_view marker : {"</script>", "</pre>", "</style>", "</textarea>"}) {
      std::size_t found = lowered.find(marker);
      if (found < end) {
        end = found;
        length = marker.size();
      }
    }
  } else {
    std::string_view marker = END_MARKERS[static_cast<std::size_t>(kind - 1)];
    end = text.find(marker);
    length = marker.size();
  }
  if (end == std::string::npos) return Reach::Lines;
  // CommonMark ends a line at a carriage return as well.
  return text.find_first_of("\r\n", end + length) == std::string::npos ? Reach::Line : Reach::None;
}

std::string_view source_start_tag(const GumboNode& node) {
  if (!is_element(node) || node.v.element.original_tag.data == nullptr) return {};
  return {node.v.element.original_tag.data, node.v.element.original_tag.length};
}

// The node as HTML for a block, its trailing line ends dropped; with `break_after_start`,
// a line feed follows its start tag.
std::string block_html(const GumboNode& node, BlankLines blank_lines, bool break_after_start) {
  std::string html;
  append_html(html, node, blank_lines);
  if (break_after_start) html.insert(source_start_tag(node).size(), "\n");
  return trimmed_line_ends(std::move(html));
}

// A raw HTML block made of `node`, or nothing when CommonMark would not read it as one.
// With `own_line`, an element whose HTML opens no block as it stands gets a line feed
// after its start tag, which makes that tag open one (kind 7); the line feed is white
// space that HTML collapses there.
std::optional<Block> html_block(const GumboNode& node, bool own_line = false) {
  std::string html = block_html(node, BlankLines::Keep, false);
  int kind = html_block_kind(html);
  bool break_after_start = false;
  std::string_view start = source_start_tag(node);
  if (kind == 0 && own_line && !start.empty() && html.starts_with(start) &&
      html.size() > start.size() && !holds_verbatim_text(node)) {
    std::string broken = block_html(node, BlankLines::Keep, true);
    if (html_block_kind(broken) == 7) {
      kind = 7;
      break_after_start = true;
      html = std::move(broken);
    }
  }
  if (kind == 0) return std::nullopt;
  if (kind < 6) {
    // CommonMark ends the block at its end marker's line: text on lines after that
    // would be read as Markdown.
    Reach reach = marker_reach(kind, html);
    if (reach == Reach::None) return std::nullopt;
    return Block{std::move(html), Kind::Html, 0, kind, reach};
  }
  if (has_blank_line(html)) {
    html = without_blank_lines(block_html(node, BlankLines::Avoid, break_after_start));
  }
  bool past_first_line = holds_line_end(html);
  return Block{std::move(html), Kind::Html, 0, kind, Reach::Lines, past_first_line};
}

// Appends a node the source wrote inside the HTML block before it; false when the block
// ends before the node would.
bool absorb(Block& block, const std::string& space, const GumboNode& node) {
  Reach before = block.reach;
  if (before == Reach::None) return false;
  bool until_blank_line = block.html_kind >= 6;
  if (until_blank_line && without_blank_lines(space) != space) return false;
  std::string addition = space;
  append_html(addition, node, until_blank_line ? BlankLines::Avoid : BlankLines::Keep);
  addition = trimmed_line_ends(std::move(addition));
  if (before == Reach::Line && holds_line_end(addition)) return false;
  // A start tag opens a kind-7 block only when nothing but white space follows it on its
  // line. Once the block has a second line, only the addition's text is read.
  if (block.html_kind == 7 && !block.past_first_line) {
    std::string_view first_line =
        std::string_view(addition).substr(0, addition.find_first_of("\r\n"));
    if (first_line.find_first_not_of(" \t") != std::string_view::npos) return false;
  }
  if (holds_line_end(addition)) block.past_first_line = true;
  if (!until_blank_line && before == Reach::Lines) {
    // An end marker may straddle the join: look at the old text's last few bytes too.
    constexpr std::size_t LONGEST_MARKER = 11;
    std::size_t kept = std::min(block.text.size(), LONGEST_MARKER - 1);
    block.reach =
        marker_reach(block.html_kind, block.text.substr(block.text.size() - kept) + addition);
    // The node must go in whole, but CommonMark ends the block inside it.
    if (block.reach == Reach::None) block.overrun = true;
  }
  block.text += until_blank_line ? without_blank_lines(addition) : addition;
  return true;
}

// The text with `first` before its first line and `rest` (or `empty_line`, for empty
// lines) before every other; lines end wherever CommonMark ends them, each keeping its
// own line ending.
std::string prefixed(std::string_view text, std::string_view first, std::string_view rest,
                     std::string_view empty_line) {
  std::string out;
  std::size_t start = 0;
  bool first_line = true;
  while (true) {
    std::size_t end = text.find_first_of("\r\n", start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (first_line) {
      out += line.empty() ? std::string(first.substr(0, first.find_last_not_of(' ') + 1))
                          : std::string(first);
    } else {
      out += line.empty() ? empty_line : rest;
    }
    out += line;
    first_line = false;
    if (end == std::string_view::npos) break;
    start = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    out += text.substr(end, start - end);
  }
  return out;
}

// Escapes a closing run of '#', which an ATX heading would drop.
std::string protect_closing_hashes(std::string content) {
  std::size_t run = content.size();
  while (run > 0 && content[run - 1] == '#') --run;
  if (run == content.size()) return content;
  std::size_t backslashes = 0;
  while (backslashes < run && content[run - 1 - backslashes] == '\\') ++backslashes;
  if (backslashes % 2 == 0) content.insert(run, "\\");
  return content;
}

std::size_t longest_run(std::string_view text, char c) {
  std::size_t longest = 0;
  std::size_t current = 0;
  for (char x : text) {
    current = x == c ? current + 1 : 0;
    longest = std::max(longest, current);
  }
  return longest;
}

std::optional<Block> code_block(const GumboNode& pre) {
  if (attribute_count(pre) != 0 || children_of(pre).size() != 1) return std::nullopt;
  const GumboNode& code = *children_of(pre)[0];
  if (!is_html_element(code, "code") || is_transparent(code)) return std::nullopt;
  std::string language;
  if (attribute_count(code) != 0) {
    const char* classes = attribute_value(code, "class");
    std::string_view value = classes == nullptr ? "" : classes;
    if (attribute_count(code) != 1 || !value.starts_with("language-") || value.size() == 9 ||
        value.find_first_of(" \t\r\n\f") != std::string_view::npos) {
      return std::nullopt;
    }
    language = value.substr(9);
  }
  auto content = text_content(code);
  if (!content || has_unwritable_character(*content)) return std::nullopt;
  if (!content->empty() && content->back() != '\n') *content += '\n';
  char fence_char = language.find('`') == std::string::npos ? '`' : '~';
  std::string fence(std::max<std::size_t>(3, longest_run(*content, fence_char) + 1), fence_char);
  return Block{fence + info_string(language) + "\n" + *content + fence, Kind::Code};
}

std::optional<unsigned long> list_start(const GumboNode& list) {
  const char* start = attribute_value(list, "start");
  if (start == nullptr) return 1;
  std::string_view digits = start;
  if (digits.empty() || digits.size() > MAX_ORDERED_DIGITS ||
      digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  return std::stoul(std::string(digits));
}

class BlockWriter {
 public:
  std::string container(const Nodes& nodes, Spacing spacing, bool item) {
    std::vector<Block> blocks;
    Nodes run;
    std::string pending_space;
    auto flush = [&] {
      if (auto block = inline_run(run)) blocks.push_back(std::move(*block));
      run.clear();
    };
    for (const GumboNode* node : nodes) {
      if (is_whitespace(*node)) {
        if (!run.empty()) run.push_back(node);
        if (run.empty()) pending_space += node->v.text.text;
        continue;
      }
      if (is_block_node(*node)) {
        flush();
        // An HTML block that ends only at its end marker goes on over blank lines, so
        // it takes in the blocks after it until then.
        bool taken = !blocks.empty() && blocks.back().kind == Kind::Html &&
                     blocks.back().html_kind <= 5 && blocks.back().reach == Reach::Lines &&
                     absorb(blocks.back(), pending_space, *node);
        if (!taken) {
          Place place{blocks.empty() ? nullptr : &blocks.back(), item && blocks.empty(),
                      spacing == Spacing::Tight};
          blocks.push_back(indented(block(*node, spacing, place), pending_space));
        }
      } else if (!run.empty()) {
        run.push_back(node);
      } else if (blocks.empty() || !absorb(blocks.back(), pending_space, *node)) {
        // A line starting with a tag or comment opens an HTML block, as it did when
        // CommonMark passed the node through; anything else starts a paragraph.
        if (auto opened = opening_html_block(*node)) {
          blocks.push_back(indented(std::move(*opened), pending_space));
        } else {
          run.push_back(node);
        }
      }
      pending_space.clear();
    }
    flush();
    std::string out;
    for (const Block& block : blocks) {
      if (block.overrun) faithful_ = false;
      if (!out.empty()) out += spacing == Spacing::Loose ? "\n\n" : "\n";
      out += block.text;
    }
    return out;
  }

 private:
  std::optional<Block> inline_run(const Nodes& run) {
    bool solid = std::any_of(run.begin(), run.end(),
                             [](const GumboNode* node) { return !is_whitespace(*node); });
    if (!solid) return std::nullopt;
    return paragraph(run);
  }

  // A paragraph of the inline Markdown of `nodes`. There is no paragraph element to keep
  // as HTML instead, so when no Markdown reproduces the nodes, or the text would open an
  // HTML block, the whole conversion is marked as failed.
  Block paragraph(std::span<const GumboNode* const> nodes) {
    auto text = inline_markdown(nodes, LineFeeds::SoftBreak);
    if (!text || html_block_kind(*text) != 0 || later_line_opens_html_block(*text)) {
      faithful_ = false;
    }
    return Block{text ? std::move(*text) : std::string(), Kind::Paragraph};
  }

  // The HTML block that `node` opens when it starts a line outside a paragraph, the way
  // CommonMark read it when it passed the node through.
  static std::optional<Block> opening_html_block(const GumboNode& node) {
    if (!is_element(node) && node.type != GUMBO_NODE_COMMENT) return std::nullopt;
    if (auto block = html_block(node, true)) return block;
    // What the parser read as a comment from a form that opens no block (`</#x>`)
    // opens one in the comment's own form.
    if (node.type != GUMBO_NODE_COMMENT) return std::nullopt;
    auto comment = inline_comment(node);
    int kind = comment ? html_block_kind(*comment) : 0;
    if (kind == 0 || kind > 5) return std::nullopt;
    Reach reach = marker_reach(kind, *comment);
    if (reach == Reach::None) return std::nullopt;
    return Block{std::move(*comment), Kind::Html, 0, kind, reach};
  }

  Block block(const GumboNode& node, Spacing spacing, Place place) {
    if (auto written = markdown_block(node, place)) return std::move(*written);
    if (spacing == Spacing::Loose) {
      if (auto wrapped = html_container(node)) return std::move(*wrapped);
    }
    if (auto raw = html_block(node)) return std::move(*raw);
    return paragraph(Nodes{&node});
  }

  std::optional<Block> markdown_block(const GumboNode& node, Place place) {
    if (is_transparent(node)) return std::nullopt;
    if (is_html_element(node, "ul") || is_html_element(node, "ol")) {
      return list(node, place.previous);
    }
    if (attribute_count(node) != 0) return std::nullopt;
    if (is_html_element(node, "p")) {
      // A paragraph whose Markdown would open an HTML block, or holds what Markdown
      // cannot write, stays HTML itself.
      auto text = inline_markdown(children(node), LineFeeds::SoftBreak);
      if (!text || text->empty() || html_block_kind(*text) != 0 ||
          later_line_opens_html_block(*text)) {
        return std::nullopt;
      }
      return Block{std::move(*text), Kind::Paragraph};
    }
    if (int level = heading_level(node)) return heading(node, level);
    if (is_html_element(node, "pre")) return code_block(node);
    if (is_html_element(node, "blockquote")) {
      std::string inner = container(children(node), Spacing::Loose, false);
      return Block{prefixed(inner, "> ", "> ", ">"), Kind::Quote};
    }
    if (is_html_element(node, "hr") && children_of(node).empty()) {
      // Right under a paragraph's line "---" would underline it as a heading.
      bool after_text =
          place.tight && place.previous != nullptr && place.previous->kind == Kind::Paragraph;
      return Block{(place.starts_item || after_text) ? "___" : "---", Kind::Rule};
    }
    return std::nullopt;
  }

  std::optional<Block> heading(const GumboNode& node, int level) {
    Nodes content = children(node);
    if (level <= 2) {
      auto lines = inline_markdown(content, LineFeeds::SoftBreak);
      if (!lines) return std::nullopt;
      if (lines->find('\n') != std::string::npos && html_block_kind(*lines) == 0 &&
          !later_line_opens_html_block(*lines)) {
        return Block{*lines + "\n" + (level == 1 ? "===" : "---"), Kind::Heading};
      }
    }
    auto one_line = inline_markdown(content, LineFeeds::Reference);
    if (!one_line) return std::nullopt;
    std::string text = protect_closing_hashes(std::move(*one_line));
    std::string marks(static_cast<std::size_t>(level), '#');
    return Block{text.empty() ? marks : marks + " " + text, Kind::Heading};
  }

  std::optional<Block> list(const GumboNode& node, const Block* previous) {
    bool ordered = is_html_element(node, "ol");
    if (attribute_count(node) != (ordered && attribute_value(node, "start") ? 1u : 0u)) {
      return std::nullopt;
    }
    auto start = ordered ? list_start(node) : std::optional<unsigned long>(0);
    if (!start) return std::nullopt;
    Nodes items;
    bool has_paragraph = false;
    bool has_bare_text = false;
    for (const GumboNode* child : children(node)) {
      if (is_whitespace(*child)) continue;
      if (!is_html_element(*child, "li") || attribute_count(*child) != 0) return std::nullopt;
      items.push_back(child);
      for (const GumboNode* part : children(*child)) {
        if (is_html_element(*part, "p")) has_paragraph = true;
        if (!is_whitespace(*part) && !is_block_node(*part)) has_bare_text = true;
      }
    }
    Spacing spacing = (has_bare_text && !has_paragraph) ? Spacing::Tight : Spacing::Loose;
    Kind kind = ordered ? Kind::OrderedList : Kind::BulletList;
    char marker = ordered ? '.' : '-';
    if (previous != nullptr && previous->kind == kind && previous->marker == marker) {
      marker = ordered ? ')' : '*';
    }
    std::string out;
    unsigned long number = *start;
    for (const GumboNode* item : items) {
      std::string mark = ordered ? std::to_string(number++) + marker : std::string(1, marker);
      std::string content = container(children(*item), spacing, true);
      if (!out.empty()) out += spacing == Spacing::Loose ? "\n\n" : "\n";
      out += prefixed(content, mark + " ", std::string(mark.size() + 1, ' '), "");
    }
    return Block{std::move(out), kind, marker};
  }

  // An element Markdown cannot write whose children are blocks: its own tags on lines of
  // their own around Markdown, the way CommonMark lets HTML wrap Markdown.
  std::optional<Block> html_container(const GumboNode& node) {
    if (!is_element(node) || node.v.element.tag_namespace != GUMBO_NAMESPACE_HTML) {
      return std::nullopt;
    }
    std::string start = std::string(node.v.element.original_tag.data == nullptr
                                        ? std::string_view()
                                        : std::string_view(node.v.element.original_tag.data,
                                                           node.v.element.original_tag.length));
    if (start.empty() || start.find('\n') != std::string::npos) return std::nullopt;
    int kind = html_block_kind(start + "\n");
    if (kind < 6) return std::nullopt;
    Nodes inner = children(node);
    if (inner.size() < 3 || !is_whitespace(*inner.front()) || !is_whitespace(*inner.back()) ||
        std::string_view(inner.front()->v.text.text).front() != '\n') {
      return std::nullopt;
    }
    for (const GumboNode* child : inner) {
      if (!is_whitespace(*child) && !is_block_node(*child) && child->type != GUMBO_NODE_COMMENT) {
        return std::nullopt;
      }
    }
    std::string end = end_tag(node);
    int end_kind = end.empty() ? 0 : html_block_kind(end);
    if (!end.empty() && end_kind == 0) return std::nullopt;
    std::string out = start + "\n\n" + container(inner, Spacing::Loose, false);
    if (end.empty()) return Block{std::move(out), Kind::Html};
    out += "\n\n" + end;
    return Block{std::move(out), Kind::Html, 0, end_kind, Reach::Lines};
  }

 public:
  // False once some node could not be written faithfully.
  bool faithful() const { return faithful_; }

 private:
  bool faithful_ = true;
};

}  // namespace

std::optional<std::string> document_markdown(std::span<GumboNode* const> nodes) {
  Nodes top = flattened(Nodes(nodes.begin(), nodes.end()));
  BlockWriter writer;
  std::string out = writer.container(top, Spacing::Loose, false);
  if (!writer.faithful()) return std::nullopt;
  if (!out.empty()) out += '\n';
  return out;
}

}  // namespace inkra::markup::detail
