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
  std::string tail = {};         // for HTML blocks, the white space cut off their end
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

// Cuts the line ends and blanks off the end of `text` and returns them.
std::string cut_trailing_space(std::string& text) {
  std::size_t end = text.find_last_not_of("\n \t");
  end = end == std::string::npos ? 0 : end + 1;
  std::string cut = text.substr(end);
  text.resize(end);
  return cut;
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

// The node as HTML for a block; with `break_after_start`, a line feed follows its start
// tag.
std::string block_html(const GumboNode& node, BlankLines blank_lines, bool break_after_start) {
  std::string html;
  append_html(html, node, blank_lines);
  if (break_after_start) html.insert(source_start_tag(node).size(), "\n");
  return html;
}

// The HTML block CommonMark reads from `html`, which `avoid` gives again without blank
// lines that would end it; nothing when CommonMark would not read it as one block.
template <class WithoutBlankLines>
std::optional<Block> raw_block(std::string html, WithoutBlankLines avoid) {
  std::string tail = cut_trailing_space(html);
  int kind = html_block_kind(html);
  if (kind == 0) return std::nullopt;
  if (kind < 6) {
    // CommonMark ends the block at its end marker's line: text on lines after that
    // would be read as Markdown.
    Reach reach = marker_reach(kind, html);
    if (reach == Reach::None) return std::nullopt;
    return Block{std::move(html), Kind::Html, 0, kind, reach, false, false, std::move(tail)};
  }
  if (has_blank_line(html)) {
    html = avoid();
    tail = cut_trailing_space(html);
    html = without_blank_lines(html);
  }
  bool past_first_line = holds_line_end(html);
  return Block{std::move(html), Kind::Html,      0,     kind,
               Reach::Lines,    past_first_line, false, std::move(tail)};
}

// A raw HTML block made of `node`, or nothing when CommonMark would not read it as one.
// With `own_line`, an element whose HTML opens no block as it stands gets a line feed
// after its start tag, which makes that tag open one (kind 7); the line feed is white
// space that HTML collapses there.
std::optional<Block> html_block(const GumboNode& node, bool own_line = false) {
  std::string html = block_html(node, BlankLines::Keep, false);
  bool break_after_start = false;
  std::string_view start = source_start_tag(node);
  if (html_block_kind(html) == 0 && own_line && !start.empty() && html.starts_with(start) &&
      html.size() > start.size() && !holds_verbatim_text(node)) {
    std::string broken = block_html(node, BlankLines::Keep, true);
    if (html_block_kind(broken) == 7) {
      break_after_start = true;
      html = std::move(broken);
    }
  }
  return raw_block(std::move(html),
                   [&] { return block_html(node, BlankLines::Avoid, break_after_start); });
}

// The source of a run of inline nodes as one raw HTML block, or nothing when CommonMark
// would not read it as one.
std::optional<Block> run_html_block(std::span<const GumboNode* const> run) {
  auto html_of = [run](BlankLines blank_lines) {
    std::string html;
    for (const GumboNode* node : run) append_html(html, *node, blank_lines);
    return html;
  };
  return raw_block(html_of(BlankLines::Keep), [&] { return html_of(BlankLines::Avoid); });
}

// Appends a node the source wrote inside the HTML block before it, after the white space
// `space` between them; false when the block ends before the node would. With
// `collapse`, blank lines in `space` are dropped where they would end the block.
bool absorb(Block& block, std::string_view space, const GumboNode& node, bool collapse = false) {
  Reach before = block.reach;
  if (before == Reach::None) return false;
  bool until_blank_line = block.html_kind >= 6;
  // White space the block's end had cut off goes before the node.
  std::string addition = block.tail + std::string(space);
  if (until_blank_line && has_blank_line(addition)) {
    if (!collapse) return false;
    addition = without_blank_lines(addition);
  }
  append_html(addition, node, until_blank_line ? BlankLines::Avoid : BlankLines::Keep);
  std::string tail = cut_trailing_space(addition);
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
  block.tail = std::move(tail);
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

// True when an element among `nodes` or inside them is one whose start tag ends a
// paragraph (a div, a list, a table...): in the <p> that CommonMark writes around a
// paragraph's text, the parser would end the paragraph there.
bool holds_paragraph_end(std::span<const GumboNode* const> nodes) {
  constexpr std::array<std::string_view, 38> ENDS_PARAGRAPH = {
      "address", "article",   "aside", "blockquote", "center",   "details",    "dialog", "dir",
      "div",     "dl",        "dd",    "dt",         "fieldset", "figcaption", "figure", "footer",
      "form",    "h1",        "h2",    "h3",         "h4",       "h5",         "h6",     "header",
      "hgroup",  "hr",        "li",    "listing",    "main",     "menu",       "nav",    "ol",
      "p",       "plaintext", "pre",   "section",    "summary",  "table"};
  for (const GumboNode* node : nodes) {
    if (!is_element(*node)) continue;
    if (node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML) {
      std::string name = element_name(*node);
      if (name == "ul" || name == "xmp" ||
          std::find(ENDS_PARAGRAPH.begin(), ENDS_PARAGRAPH.end(), name) != ENDS_PARAGRAPH.end()) {
        return true;
      }
    }
    auto inner = children_of(*node);
    if (holds_paragraph_end(Nodes(inner.begin(), inner.end()))) return true;
  }
  return false;
}

// True for a block whose last line may be a paragraph's, which a following line that
// cannot interrupt a paragraph would continue.
bool may_end_in_paragraph(const Block& block) {
  return block.kind == Kind::Paragraph || block.kind == Kind::Quote ||
         block.kind == Kind::BulletList || block.kind == Kind::OrderedList;
}

// True for a block that CommonMark starts on the line after a paragraph's without a
// blank line between them.
bool interrupts_paragraph(const Block& block) {
  std::string_view first_line = std::string_view(block.text).substr(0, block.text.find('\n'));
  switch (block.kind) {
    case Kind::Paragraph:
      return false;
    case Kind::Html:
      return block.html_kind <= 6;
    case Kind::Heading:
      return first_line.starts_with('#');
    case Kind::OrderedList:
      if (!first_line.starts_with("1.") && !first_line.starts_with("1)")) return false;
      [[fallthrough]];
    case Kind::BulletList:
      // An empty first item cannot.
      return first_line.find(' ') != std::string_view::npos;
    default:
      return true;
  }
}

// True for a line of three or more of one bullet and blanks, which reads as a rule: an
// item holding only empty lists.
bool is_rule_line(std::string_view line) {
  if (line.empty()) return false;
  char bullet = line.front();
  std::size_t count = static_cast<std::size_t>(std::count(line.begin(), line.end(), bullet));
  return count >= 3 && line.find_first_not_of(std::string{bullet, ' ', '\t'}) == std::string::npos;
}

class BlockWriter {
 public:
  // The Markdown of the blocks of a document, a quote or an HTML element around Markdown.
  std::string container(const Nodes& nodes) {
    return joined(blocks_of(nodes, Spacing::Loose, false).value(), Spacing::Loose);
  }

 private:
  // The Markdown of a list item's content; nothing when no Markdown keeps it as it is in
  // one item (the list then stays HTML).
  std::optional<std::string> item_content(const Nodes& nodes, Spacing spacing) {
    auto blocks = blocks_of(nodes, spacing, true);
    if (!blocks) return std::nullopt;
    return joined(*blocks, spacing);
  }

  // The blocks of a container's nodes. In a tight item, whose blocks CommonMark reads
  // without blank lines between them, bare text can only be the item's first paragraph
  // and every node after an HTML block that ends at a blank line goes into it; in a
  // loose item bare text would gain a paragraph element. Nothing, for an item only, when
  // the nodes cannot be written so.
  std::optional<std::vector<Block>> blocks_of(const Nodes& nodes, Spacing spacing, bool item) {
    bool tight = spacing == Spacing::Tight;
    bool kept = true;
    std::vector<Block> blocks;
    Nodes run;
    std::string pending_space;
    auto flush = [&] {
      bool solid = std::any_of(run.begin(), run.end(),
                               [](const GumboNode* node) { return !is_whitespace(*node); });
      if (solid && item && !tight) {
        kept = false;
      } else if (solid && tight) {
        auto text = item_text(run);
        if (text) blocks.push_back(std::move(*text));
        kept = kept && text.has_value();
      } else if (solid) {
        blocks.push_back(paragraph(run));
      }
      run.clear();
    };
    for (const GumboNode* node : nodes) {
      if (is_whitespace(*node)) {
        if (!run.empty()) run.push_back(node);
        if (run.empty()) pending_space += node->v.text.text;
        continue;
      }
      // What the source indented an item's first block by is not the item's indentation.
      std::string_view indent = item && blocks.empty() ? std::string_view() : pending_space;
      if (is_block_node(*node)) {
        flush();
        Block* last = blocks.empty() ? nullptr : &blocks.back();
        // An HTML block that ends only at its end marker goes on over blank lines, so
        // it takes in the blocks after it until then; in a tight item, so does one that
        // ends at a blank line.
        bool open = last != nullptr && last->kind == Kind::Html && last->reach == Reach::Lines;
        bool must_take = open && tight && last->html_kind >= 6;
        bool taken = open && (last->html_kind <= 5 || must_take) &&
                     absorb(*last, pending_space, *node, must_take);
        if (must_take && !taken) {
          kept = false;
        } else if (!taken) {
          Place place{last, item && blocks.empty(), tight};
          Block next = block(*node, spacing, place);
          if (tight && last != nullptr && may_end_in_paragraph(*last) &&
              !interrupts_paragraph(next)) {
            kept = false;
          }
          blocks.push_back(indented(std::move(next), indent));
        }
      } else if (!run.empty() || (tight && blocks.empty())) {
        run.push_back(node);
      } else if (!blocks.empty() && absorb(blocks.back(), pending_space, *node, true)) {
        // Text and inline markup after an HTML block go into it over blank lines too:
        // the renderer writes none between blocks, so the HTML it makes of this Markdown
        // converts to the same Markdown again.
      } else if (tight) {
        kept = false;
      } else if (auto opened = opening_html_block(*node)) {
        // A line starting with a tag or comment opens an HTML block, as it did when
        // CommonMark passed the node through; anything else starts a paragraph.
        blocks.push_back(indented(std::move(*opened), indent));
      } else {
        run.push_back(node);
      }
      pending_space.clear();
    }
    flush();
    if (!kept) return std::nullopt;
    return blocks;
  }

  std::string joined(const std::vector<Block>& blocks, Spacing spacing) {
    std::string out;
    for (const Block& block : blocks) {
      if (block.overrun) faithful_ = false;
      if (!out.empty()) out += spacing == Spacing::Loose ? "\n\n" : "\n";
      out += block.text;
    }
    return out;
  }

  // The first paragraph of a tight item, which CommonMark writes without <p>: Markdown,
  // or the nodes' HTML as written when the Markdown would open an HTML block.
  static std::optional<Block> item_text(const Nodes& run) {
    auto text = inline_markdown(run, LineFeeds::SoftBreak);
    if (text && html_block_kind(*text) == 0 && !later_line_opens_html_block(*text)) {
      return Block{std::move(*text), Kind::Paragraph};
    }
    return run_html_block(run);
  }

 private:
  // A paragraph of the inline Markdown of `nodes`. There is no paragraph element to keep
  // as HTML instead, so when no Markdown reproduces the nodes, or the text would open an
  // HTML block, the whole conversion is marked as failed.
  Block paragraph(std::span<const GumboNode* const> nodes) {
    auto text = inline_markdown(nodes, LineFeeds::SoftBreak);
    if (!text || html_block_kind(*text) != 0 || later_line_opens_html_block(*text) ||
        holds_paragraph_end(nodes)) {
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
      Nodes content = children(node);
      auto text = inline_markdown(content, LineFeeds::SoftBreak);
      if (!text || text->empty() || html_block_kind(*text) != 0 ||
          later_line_opens_html_block(*text) || holds_paragraph_end(content)) {
        return std::nullopt;
      }
      return Block{std::move(*text), Kind::Paragraph};
    }
    // Lines after a paragraph's in a tight item would continue it.
    bool after_text =
        place.tight && place.previous != nullptr && may_end_in_paragraph(*place.previous);
    if (int level = heading_level(node)) return heading(node, level, !after_text);
    if (is_html_element(node, "pre")) return code_block(node);
    if (is_html_element(node, "blockquote")) {
      std::string inner = container(children(node));
      return Block{prefixed(inner, "> ", "> ", ">"), Kind::Quote};
    }
    if (is_html_element(node, "hr") && children_of(node).empty()) {
      // Right under a paragraph's line "---" would underline it as a heading.
      return Block{(place.starts_item || after_text) ? "___" : "---", Kind::Rule};
    }
    return std::nullopt;
  }

  std::optional<Block> heading(const GumboNode& node, int level, bool setext_allowed) {
    Nodes content = children(node);
    if (level <= 2 && setext_allowed) {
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
    // A list without items has no Markdown.
    if (items.empty()) return std::nullopt;
    Spacing spacing = (has_bare_text && !has_paragraph) ? Spacing::Tight : Spacing::Loose;
    bool faithful_before = faithful_;
    Kind kind = ordered ? Kind::OrderedList : Kind::BulletList;
    char marker = ordered ? '.' : '-';
    if (previous != nullptr && previous->kind == kind && previous->marker == marker) {
      marker = ordered ? ')' : '*';
    }
    std::string out;
    unsigned long number = *start;
    for (const GumboNode* item : items) {
      std::string mark = ordered ? std::to_string(number++) + marker : std::string(1, marker);
      auto content = item_content(children(*item), spacing);
      std::string written =
          content ? prefixed(*content, mark + " ", std::string(mark.size() + 1, ' '), "") : "";
      // Kept as HTML, the list needs none of the Markdown its items were tried as.
      if (!content || (!ordered && is_rule_line(written.substr(0, written.find('\n'))))) {
        faithful_ = faithful_before;
        return std::nullopt;
      }
      if (!out.empty()) out += spacing == Spacing::Loose ? "\n\n" : "\n";
      out += written;
    }
    return Block{std::move(out), kind, marker};
  }

  // An element Markdown cannot write whose children are blocks: its own tags on lines of
  // their own around Markdown, the way CommonMark lets HTML wrap Markdown. Only worth it
  // for Markdown inside, or for a block that keeps blank lines (preformatted text),
  // which one HTML block ending at a blank line would have to write as references.
  std::optional<Block> html_container(const GumboNode& node) {
    if (!is_element(node) || node.v.element.tag_namespace != GUMBO_NAMESPACE_HTML) {
      return std::nullopt;
    }
    std::string start(source_start_tag(node));
    if (start.empty() || start.find('\n') != std::string::npos) return std::nullopt;
    int kind = html_block_kind(start + "\n");
    if (kind < 6) return std::nullopt;
    Nodes inner = children(node);
    for (const GumboNode* child : inner) {
      if (!is_whitespace(*child) && !is_block_node(*child) && child->type != GUMBO_NODE_COMMENT) {
        return std::nullopt;
      }
    }
    bool faithful_before = faithful_;
    std::vector<Block> blocks = blocks_of(inner, Spacing::Loose, false).value();
    bool markdown = std::any_of(blocks.begin(), blocks.end(),
                                [](const Block& block) { return block.kind != Kind::Html; });
    bool blank_lines = std::any_of(blocks.begin(), blocks.end(), [](const Block& block) {
      return block.kind == Kind::Html && block.html_kind <= 5 && has_blank_line(block.text);
    });
    // Where the source put its tags on lines of their own, line feeds after the start
    // tag and before the end tag change nothing.
    bool own_lines = inner.size() >= 3 && is_whitespace(*inner.front()) &&
                     is_whitespace(*inner.back()) &&
                     std::string_view(inner.front()->v.text.text).front() == '\n';
    if (!blank_lines && !(markdown && own_lines)) {
      faithful_ = faithful_before;
      return std::nullopt;
    }
    std::string end = end_tag(node);
    int end_kind = end.empty() ? 0 : html_block_kind(end);
    if (!end.empty() && end_kind == 0) return std::nullopt;
    std::string out = start + "\n\n" + joined(blocks, Spacing::Loose);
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
  std::string out = writer.container(top);
  if (!writer.faithful()) return std::nullopt;
  if (!out.empty()) out += '\n';
  return out;
}

}  // namespace inkra::markup::detail
