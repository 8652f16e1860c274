#include "markup/inline_writer.h"

#include <array>
#include <cstring>
#include <vector>

#include "base/unicode.h"
#include "base/utf8.h"
#include "markup/html_node.h"
#include "markup/html_syntax.h"

namespace inkra::markup::detail {
namespace {

// How CommonMark classes a character next to an emphasis delimiter. Unknown stands
// for a character outside ASCII that is not white space: it may be punctuation or not,
// and a delimiter is used only when it works either way.
enum class CharClass { Space, Punct, Other, Unknown };

// One side of a delimiter: the character there and its class.
struct Neighbour {
  char32_t code_point;
  CharClass kind;
};

constexpr Neighbour LINE_EDGE{U' ', CharClass::Space};
constexpr Neighbour DELIMITER_EDGE{0, CharClass::Punct};

bool is_cmark_space(char32_t c) {
  return c == 9 || c == 10 || c == 12 || c == 13 || c == 32 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

Neighbour classify(char32_t c) {
  if (is_cmark_space(c)) return {c, CharClass::Space};
  // Letters and digits are punctuation in no version of Unicode.
  if (c >= 0x80 &&
      (unicode::is_alphabetic(c) || unicode::category(c) == unicode::Category::DecimalNumber)) {
    return {c, CharClass::Other};
  }
  if (c >= 0x80) return {c, CharClass::Unknown};
  auto ascii = static_cast<unsigned char>(c);
  bool punct = (ascii >= 0x21 && ascii <= 0x2F) || (ascii >= 0x3A && ascii <= 0x40) ||
               (ascii >= 0x5B && ascii <= 0x60) || (ascii >= 0x7B && ascii <= 0x7E);
  return {c, punct ? CharClass::Punct : CharClass::Other};
}

Neighbour first_of(std::string_view text) {
  return classify(utf8::decode(text, 0).code_point);
}

Neighbour last_of(std::string_view text) {
  std::size_t start = text.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return classify(utf8::decode(text, start).code_point);
}

std::vector<CharClass> readings(CharClass kind) {
  if (kind == CharClass::Unknown) return {CharClass::Punct, CharClass::Other};
  return {kind};
}

bool left_flanking(CharClass before, CharClass after) {
  return after != CharClass::Space &&
         (after != CharClass::Punct || before == CharClass::Space || before == CharClass::Punct);
}

bool right_flanking(CharClass before, CharClass after) {
  return before != CharClass::Space &&
         (before != CharClass::Punct || after == CharClass::Space || after == CharClass::Punct);
}

bool can_open(char delimiter, CharClass before, CharClass after) {
  bool left = left_flanking(before, after);
  if (delimiter == '*') return left;
  return left && (!right_flanking(before, after) || before == CharClass::Punct);
}

bool can_close(char delimiter, CharClass before, CharClass after) {
  bool right = right_flanking(before, after);
  if (delimiter == '*') return right;
  return right && (!left_flanking(before, after) || after == CharClass::Punct);
}

template <class Test>
bool holds_for_all(Neighbour before, Neighbour after, Test test) {
  for (CharClass b : readings(before.kind)) {
    for (CharClass a : readings(after.kind)) {
      if (!test(b, a)) return false;
    }
  }
  return true;
}

// True when `inner` wrapped in runs of `delimiter` reads back as this emphasis.
bool delimiter_fits(char delimiter, Neighbour before, std::string_view inner, Neighbour after) {
  Neighbour first = first_of(inner);
  Neighbour last = last_of(inner);
  char32_t d = static_cast<unsigned char>(delimiter);
  if (before.code_point == d || first.code_point == d || last.code_point == d ||
      after.code_point == d) {
    return false;
  }
  return holds_for_all(before, first,
                       [&](CharClass b, CharClass a) { return can_open(delimiter, b, a); }) &&
         holds_for_all(last, after,
                       [&](CharClass b, CharClass a) { return can_close(delimiter, b, a); });
}

bool has_only_attributes(const GumboNode& node, std::initializer_list<const char*> allowed) {
  std::size_t known = 0;
  for (const char* name : allowed) {
    if (attribute_value(node, name) != nullptr) ++known;
  }
  return known == attribute_count(node);
}

// True for an element whose source left its end open: only HTML can reproduce that,
// Markdown would close it.
bool left_open(const GumboNode& node) {
  return !is_void(node) && node.v.element.original_tag.length > 0 && end_tag(node).empty();
}

bool is_emphasis(const GumboNode& node) {
  return (is_html_element(node, "em") || is_html_element(node, "strong")) &&
         attribute_count(node) == 0 && !children_of(node).empty() && !left_open(node);
}

// True for a <br> that a hard line break of Markdown reads back as: one without
// attributes, however its tag was spelled. A hard break drops the blanks after it, so a
// <br> that blanks follow in the source stays as it was written there, in its own form.
bool is_hard_break(const GumboNode& node) {
  if (attribute_count(node) != 0) return false;
  std::string_view tag(node.v.element.original_tag.data, node.v.element.original_tag.length);
  if (tag.empty() || tag == "<br />") return true;
  auto siblings = children_of(*node.parent);
  std::size_t next = node.index_within_parent + 1;
  if (next >= siblings.size() || siblings[next]->type == GUMBO_NODE_ELEMENT) return true;
  std::string_view text = siblings[next]->v.text.text;
  return text.empty() || (text.front() != ' ' && text.front() != '\t');
}

// True when CommonMark writes `url` back into an href unchanged (blanks aside, which it
// percent-encodes: a link to a file name with blanks still reads as one in Markdown).
bool keeps_url(std::string_view url) {
  return normalized_href(url) == replaced_all(url, " ", "%20");
}

// The URL with each "%20" as the blank CommonMark encodes that way, which a link
// destination holds readably.
std::string with_blanks(std::string_view url) {
  return replaced_all(url, "%20", " ");
}

// A rendered node: ready text, or an emphasis whose delimiters wait for its neighbours.
struct Piece {
  std::string text;
  const GumboNode* emphasis = nullptr;
  // For an emphasis, the delimiters of opening runs in its content that could also close.
  unsigned closing_openers = 0;
};

unsigned delimiter_bit(char delimiter) {
  return delimiter == '*' ? 1u : 2u;
}

void flatten(const GumboNode& node, std::vector<const GumboNode*>& out) {
  if (is_transparent(node)) {
    for (const GumboNode* child : children_of(node)) flatten(*child, out);
  } else {
    out.push_back(&node);
  }
}

class InlineWriter {
 public:
  explicit InlineWriter(LineFeeds feeds) : feeds_(feeds) {}

  // False once a node was met that no Markdown or inline HTML reproduces.
  bool faithful() const { return faithful_; }

  std::string block_text(std::span<const GumboNode* const> nodes) {
    std::string out = sequence(nodes, LINE_EDGE);
    while (!out.empty() && (out.back() == ' ' || out.back() == '\t' || out.back() == '\n')) {
      out.pop_back();
    }
    std::size_t backslashes = 0;
    while (backslashes < out.size() && out[out.size() - 1 - backslashes] == '\\') ++backslashes;
    if (backslashes % 2 == 1) {
      out.pop_back();
      out += "<br />";
    }
    return out;
  }

 private:
  std::string sequence(std::span<const GumboNode* const> nodes, Neighbour edge) {
    std::vector<const GumboNode*> flat;
    for (const GumboNode* node : nodes) flatten(*node, flat);
    std::vector<Piece> pieces;
    pieces.reserve(flat.size());
    for (std::size_t i = 0; i < flat.size(); ++i) {
      bool before_element = i + 1 < flat.size() && is_element(*flat[i + 1]);
      pieces.push_back(piece(*flat[i], before_element));
    }
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (pieces[i].emphasis == nullptr) {
        out += pieces[i].text;
        continue;
      }
      Neighbour before = out.empty() ? edge : last_of(out);
      Neighbour after = edge;
      for (std::size_t j = i + 1; j < pieces.size(); ++j) {
        if (pieces[j].emphasis != nullptr) {
          after = DELIMITER_EDGE;
          break;
        }
        if (!pieces[j].text.empty()) {
          after = first_of(pieces[j].text);
          break;
        }
      }
      out += emphasis(pieces[i], before, after);
    }
    return out;
  }

  // The Markdown of the element's children; `opened` tells that something (a tag, a
  // delimiter) was written before them on their line. The line position after them is
  // kept for what follows.
  std::string inner(const GumboNode& node, bool opened = true) {
    if (opened) position_.at_line_start = false;
    std::vector<const GumboNode*> nodes(children_of(node).begin(), children_of(node).end());
    return sequence(nodes, DELIMITER_EDGE);
  }

  Piece piece(const GumboNode& node, bool before_element) {
    Piece out;
    switch (node.type) {
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_WHITESPACE:
      case GUMBO_NODE_CDATA:
        if (has_unwritable_character(node.v.text.text)) faithful_ = false;
        append_text(out.text, node.v.text.text, position_, feeds_, before_element);
        return out;
      case GUMBO_NODE_COMMENT:
        if (auto comment = inline_comment(node)) {
          out.text = std::move(*comment);
        } else {
          faithful_ = false;
        }
        position_.at_line_start = false;
        return out;
      case GUMBO_NODE_ELEMENT:
      case GUMBO_NODE_TEMPLATE:
        break;
      default:
        return out;
    }
    if (is_emphasis(node)) {
      out.emphasis = &node;
      unsigned outer = closing_openers_;
      closing_openers_ = 0;
      out.text = inner(node);
      out.closing_openers = closing_openers_;
      closing_openers_ = outer | closing_openers_;
      // A closing delimiter or end tag follows.
      position_.at_line_start = false;
      return out;
    }
    out.text = element(node);
    return out;
  }

  // An opening run inside that could also close would end this emphasis early when
  // both take the same delimiter.
  std::string emphasis(const Piece& piece, Neighbour before, Neighbour after) {
    const GumboNode& node = *piece.emphasis;
    const std::string& content = piece.text;
    bool strong = is_html_element(node, "strong");
    if (!content.empty()) {
      for (char delimiter : {'*', '_'}) {
        if ((piece.closing_openers & delimiter_bit(delimiter)) != 0 ||
            !delimiter_fits(delimiter, before, content, after)) {
          continue;
        }
        if (!holds_for_all(before, first_of(content), [delimiter](CharClass b, CharClass a) {
              return !can_close(delimiter, b, a);
            })) {
          closing_openers_ |= delimiter_bit(delimiter);
        }
        std::string run(strong ? 2 : 1, delimiter);
        return run + content + run;
      }
    }
    return raw(node, content);
  }

  // The element as inline HTML around its content's Markdown. CommonMark reads a tag
  // it does not accept as text, so a tag that cannot be written in an accepted form
  // makes the text unfaithful; an end tag can always be written plainly.
  std::string raw(const GumboNode& node, const std::string& content) {
    return opening(node) + content + closing(node);
  }

  // The element with its children's Markdown between its tags.
  std::string raw(const GumboNode& node) {
    std::string start = opening(node);
    std::string content = inner(node, !start.empty());
    return start + content + closing(node);
  }

  std::string opening(const GumboNode& node) {
    std::string start = start_tag(node);
    if (start.empty()) return start;
    if (open_tag_length(start) != start.size()) faithful_ = false;
    position_.at_line_start = false;
    return start;
  }

  std::string closing(const GumboNode& node) {
    std::string end = end_tag(node);
    if (end.empty()) return end;
    end = inline_tag(end);
    if (closing_tag_length(end) != end.size()) {
      end = "</" + element_name(node) + ">";
      if (closing_tag_length(end) != end.size()) faithful_ = false;
    }
    position_.at_line_start = false;
    return end;
  }

  std::string element(const GumboNode& node) {
    if (is_html_element(node, "br") && is_hard_break(node)) {
      if (feeds_ == LineFeeds::Reference) return "<br />";
      position_.at_line_start = true;
      position_.first_line = false;
      return "\\\n";
    }
    // Inside a paragraph its content would be read as Markdown.
    if (holds_verbatim_text(node) && !children_of(node).empty()) faithful_ = false;
    if (left_open(node)) return raw(node);
    if (is_html_element(node, "code") && attribute_count(node) == 0) {
      if (auto span = code(node)) return *span;
    }
    const char* href = attribute_value(node, "href");
    if (is_html_element(node, "a") && href != nullptr && keeps_url(href) &&
        has_only_attributes(node, {"href", "title"})) {
      if (auto written = link(node)) return *written;
    }
    const char* src = attribute_value(node, "src");
    if (is_html_element(node, "img") && src != nullptr && keeps_url(src) &&
        attribute_value(node, "alt") != nullptr &&
        has_only_attributes(node, {"src", "alt", "title"})) {
      if (auto written = image(node)) return *written;
    }
    return raw(node);
  }

  std::optional<std::string> code(const GumboNode& node) {
    auto content = text_content(node);
    if (!content || has_unwritable_character(*content)) return std::nullopt;
    auto span = code_span(*content);
    if (span) position_.at_line_start = false;
    return span;
  }

  std::optional<std::string> link(const GumboNode& node) {
    std::string_view href = attribute_value(node, "href");
    const char* title = attribute_value(node, "title");
    auto children = children_of(node);
    if (title == nullptr && children.size() == 1 && children[0]->type == GUMBO_NODE_TEXT) {
      std::string_view text = children[0]->v.text.text;
      bool uri = is_uri_autolink(text) && normalized_href(text) == href;
      bool email = is_email_autolink(text) && href.starts_with("mailto:") && href.substr(7) == text;
      if (uri || email) {
        position_.at_line_start = false;
        return "<" + std::string(text) + ">";
      }
    }
    auto destination = link_destination(with_blanks(href));
    if (!destination) return std::nullopt;
    std::string out = "[" + inner(node) + "](" + *destination;
    position_.at_line_start = false;
    if (title != nullptr) out += " " + link_title(title);
    return out + ")";
  }

  std::optional<std::string> image(const GumboNode& node) {
    auto destination = link_destination(with_blanks(attribute_value(node, "src")));
    if (!destination) return std::nullopt;
    std::string out = "![";
    append_flat_text(out, attribute_value(node, "alt"));
    out += "](" + *destination;
    if (const char* title = attribute_value(node, "title")) out += " " + link_title(title);
    position_.at_line_start = false;
    return out + ")";
  }

  LineFeeds feeds_;
  LinePosition position_;
  bool faithful_ = true;
  // The delimiters of opening runs written so far, in the content being written, that
  // could also close.
  unsigned closing_openers_ = 0;
};

}  // namespace

std::optional<std::string> inline_markdown(std::span<const GumboNode* const> nodes,
                                           LineFeeds feeds) {
  InlineWriter writer(feeds);
  std::string text = writer.block_text(nodes);
  if (!writer.faithful()) return std::nullopt;
  return text;
}

}  // namespace inkra::markup::detail
