#include "markup/html_node.h"

#include <algorithm>

#include "base/ascii.h"
#include "markup/html_syntax.h"

namespace inkra::markup::detail {
namespace {

std::string_view piece(const GumboStringPiece& text) {
  return {text.data, text.length};
}

std::string_view original_start(const GumboNode& node) {
  if (!is_element(node) || is_transparent(node)) return {};
  return piece(node.v.element.original_tag);
}

void append_escaped(std::string& out, std::string_view text, bool in_attribute) {
  for (char c : text) {
    switch (c) {
      case '\n':
        // A line break in a value would let a second one make a blank line.
        out += in_attribute ? "&#10;" : "\n";
        break;
      case '\r':
        out += in_attribute ? "&#13;" : "\r";
        break;
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += in_attribute ? "&quot;" : "\"";
        break;
      default:
        out += c;
    }
  }
}

bool is_attribute_name(std::string_view name) {
  std::string probe = "<a " + std::string(name) + ">";
  return open_tag_length(probe) == probe.size();
}

std::string rebuilt_start_tag(const GumboNode& node) {
  std::string out = "<" + element_name(node);
  const GumboVector& attributes = node.v.element.attributes;
  for (unsigned i = 0; i < attributes.length; ++i) {
    const auto* attribute = static_cast<const GumboAttribute*>(attributes.data[i]);
    std::string_view name = attribute->original_name.length > 0 ? piece(attribute->original_name)
                                                                : std::string_view(attribute->name);
    if (!is_attribute_name(name)) continue;
    out += ' ';
    out += name;
    out += "=\"";
    append_escaped(out, attribute->value, true);
    out += '"';
  }
  out += is_void(node) ? " />" : ">";
  return out;
}

// The tag as written on one line: line breaks inside quoted values as character
// references, white space holding line breaks between attributes as one blank.
std::string tag_on_one_line(std::string_view tag) {
  std::string out;
  char quote = 0;
  for (char c : tag) {
    if (quote == 0 && (c == '"' || c == '\'')) {
      quote = c;
    } else if (c == quote) {
      quote = 0;
    }
    if (c != '\n' && c != '\r') {
      out += c;
    } else if (quote != 0) {
      out += c == '\n' ? "&#10;" : "&#13;";
    } else if (out.empty() || out.back() != ' ') {
      out += ' ';
    }
  }
  return out;
}

// The tag as written when that holds no blank line, else on one line.
std::string tag_without_blank_lines(std::string_view tag) {
  return has_blank_line(tag) ? tag_on_one_line(tag) : std::string(tag);
}

// True for source text holding a NUL byte, which CommonMark passes on as U+FFFD while
// the parser drops it from text: such text is written as the parser read it.
bool holds_nul(std::string_view text) {
  return text.find('\0') != std::string_view::npos;
}

// The start tag for a raw HTML block, where CommonMark copies every byte unread.
std::string raw_start_tag(const GumboNode& node, BlankLines blank_lines) {
  std::string_view original = original_start(node);
  if (!original.empty()) {
    std::string tag = nul_as_replacement(original);
    return blank_lines == BlankLines::Avoid ? tag_without_blank_lines(tag) : tag;
  }
  if (is_transparent(node) || (node.parse_flags & GUMBO_INSERTION_BY_PARSER) != 0) return {};
  return rebuilt_start_tag(node);
}

// True for text whose white space HTML keeps as written.
bool is_preformatted(const GumboNode& text) {
  for (const GumboNode* up = text.parent; up != nullptr; up = up->parent) {
    if (up->type != GUMBO_NODE_ELEMENT) continue;
    GumboTag tag = up->v.element.tag;
    if (tag == GUMBO_TAG_PRE || tag == GUMBO_TAG_TEXTAREA || tag == GUMBO_TAG_LISTING) return true;
  }
  return false;
}

// True when the line `out` ends in holds nothing but blanks and tabs so far.
bool on_blank_line(std::string_view out) {
  std::size_t start = out.find_last_of("\r\n");
  start = start == std::string_view::npos ? 0 : start + 1;
  return out.find_first_not_of(" \t", start) == std::string_view::npos;
}

// Appends preformatted text with each line break that would close a blank line written
// as a reference, which reads back as the same line feed.
void append_without_blank_lines(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\n' && c != '\r') {
      out += c;
      continue;
    }
    bool pair = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    if (on_blank_line(out)) {
      out += "&#10;";
    } else {
      out += pair ? "\r\n" : std::string(1, c);
    }
    if (pair) ++i;
  }
}

// True for the elements whose text HTML reads as it stands, references and tags included.
bool is_raw_text_tag(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_PLAINTEXT:
      return true;
    default:
      return false;
  }
}

bool is_raw_text_parent(const GumboNode& node) {
  const GumboNode* parent = node.parent;
  return parent != nullptr && parent->type == GUMBO_NODE_ELEMENT &&
         is_raw_text_tag(parent->v.element.tag);
}

// True when the source had a line feed right after a <pre> or <textarea> start tag,
// which the parser drops from the content but a browser reading our copy drops again.
bool drops_leading_line_feed(const GumboNode& node) {
  GumboTag tag = node.v.element.tag;
  if (tag != GUMBO_TAG_PRE && tag != GUMBO_TAG_TEXTAREA && tag != GUMBO_TAG_LISTING) return false;
  std::string_view start = original_start(node);
  auto children = children_of(node);
  if (start.empty() || children.empty() || children[0]->type == GUMBO_NODE_ELEMENT) return false;
  const GumboStringPiece& text = children[0]->v.text.original_text;
  return text.length > 0 && text.data == start.data() + start.size() + 1 &&
         start.data()[start.size()] == '\n';
}

// True for a comment the source left open to its end: Markdown would put what follows
// it in a container (an item's end tags, a later paragraph) into the comment.
bool is_unclosed(const GumboNode& comment) {
  std::string_view original = piece(comment.v.text.original_text);
  if (!original.starts_with("<!--")) return !original.ends_with('>');
  return original != "<!-->" && original != "<!--->" && !original.ends_with("-->") &&
         !original.ends_with("--!>");
}

// True for an element whose text the parser reads verbatim up to its end tag, or that
// opens an HTML block CommonMark ends only at such an end tag (pre), which the source
// left without one: its text ran to the end of its parent or of the input, and an end tag
// written after it keeps it ending there where Markdown goes on after it.
bool closed_at_end_of_input(const GumboNode& node) {
  GumboTag tag = node.v.element.tag;
  bool verbatim = (is_raw_text_tag(tag) && tag != GUMBO_TAG_PLAINTEXT) ||
                  tag == GUMBO_TAG_TEXTAREA || tag == GUMBO_TAG_TITLE || tag == GUMBO_TAG_PRE ||
                  tag == GUMBO_TAG_LISTING;
  return verbatim && node.v.element.tag_namespace == GUMBO_NAMESPACE_HTML &&
         !original_start(node).empty() && end_tag(node).empty();
}

}  // namespace

std::span<GumboNode* const> children_of(const GumboNode& node) {
  const GumboVector* list = nullptr;
  if (node.type == GUMBO_NODE_DOCUMENT) list = &node.v.document.children;
  if (is_element(node)) list = &node.v.element.children;
  if (list == nullptr || list->length == 0) return {};
  return {reinterpret_cast<GumboNode* const*>(list->data), list->length};
}

bool is_void(const GumboNode& node) {
  if (!is_element(node)) return false;
  switch (node.v.element.tag) {
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_WBR:
      return node.v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
    default:
      return false;
  }
}

bool is_element(const GumboNode& node) {
  return node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE;
}

std::string element_name(const GumboNode& node) {
  if (!is_element(node)) return {};
  const GumboElement& element = node.v.element;
  if (element.tag != GUMBO_TAG_UNKNOWN) {
    if (element.tag_namespace == GUMBO_NAMESPACE_SVG && element.original_tag.length > 0) {
      GumboStringPiece name = element.original_tag;
      gumbo_tag_from_original_text(&name);
      if (const char* svg = gumbo_normalize_svg_tagname(&name)) return svg;
    }
    return gumbo_normalized_tagname(element.tag);
  }
  GumboStringPiece name = element.original_tag;
  gumbo_tag_from_original_text(&name);
  std::string out(name.data == nullptr ? std::string_view() : piece(name));
  return ascii::lowered(out);
}

bool is_html_element(const GumboNode& node, std::string_view name) {
  return is_element(node) && node.v.element.tag_namespace == GUMBO_NAMESPACE_HTML &&
         element_name(node) == name;
}

bool holds_verbatim_text(const GumboNode& node) {
  if (!is_element(node) || node.v.element.tag_namespace != GUMBO_NAMESPACE_HTML) return false;
  GumboTag tag = node.v.element.tag;
  return is_raw_text_tag(tag) || tag == GUMBO_TAG_PRE || tag == GUMBO_TAG_LISTING ||
         tag == GUMBO_TAG_TEXTAREA || tag == GUMBO_TAG_TITLE;
}

bool is_transparent(const GumboNode& node) {
  constexpr unsigned COPIED =
      GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT | GUMBO_INSERTION_ADOPTION_AGENCY_CLONED;
  return is_element(node) && (node.parse_flags & COPIED) != 0;
}

const char* attribute_value(const GumboNode& node, const char* name) {
  if (!is_element(node)) return nullptr;
  const GumboAttribute* attribute = gumbo_get_attribute(&node.v.element.attributes, name);
  return attribute == nullptr ? nullptr : attribute->value;
}

std::size_t attribute_count(const GumboNode& node) {
  return is_element(node) ? node.v.element.attributes.length : 0;
}

std::optional<std::string> text_content(const GumboNode& node) {
  std::string content;
  for (const GumboNode* child : children_of(node)) {
    if (child->type != GUMBO_NODE_TEXT && child->type != GUMBO_NODE_WHITESPACE) {
      return std::nullopt;
    }
    content += child->v.text.text;
  }
  return content;
}

std::string inline_tag(std::string_view tag) {
  bool fits = !has_blank_line(tag) && !continuation_opens_block(tag);
  return fits ? std::string(tag) : tag_on_one_line(tag);
}

// True when every attribute of the element has a name a CommonMark tag can hold.
bool attribute_names_writable(const GumboNode& node) {
  const GumboVector& attributes = node.v.element.attributes;
  for (unsigned i = 0; i < attributes.length; ++i) {
    const auto* attribute = static_cast<const GumboAttribute*>(attributes.data[i]);
    std::string_view name = attribute->original_name.length > 0 ? piece(attribute->original_name)
                                                                : std::string_view(attribute->name);
    if (!is_attribute_name(name)) return false;
  }
  return true;
}

std::string start_tag(const GumboNode& node) {
  std::string_view original = original_start(node);
  std::string tag = nul_as_replacement(original);
  if (!tag.empty() && open_tag_length(tag) == tag.size()) return inline_tag(tag);
  if (original.empty() &&
      (is_transparent(node) || (node.parse_flags & GUMBO_INSERTION_BY_PARSER))) {
    return {};
  }
  // A rebuilt tag would leave out what it cannot name: the source's tag, which CommonMark
  // does not take, tells the caller so.
  if (!attribute_names_writable(node)) return tag;
  return rebuilt_start_tag(node);
}

std::string end_tag(const GumboNode& node) {
  if (!is_element(node) || is_transparent(node)) return {};
  std::string_view original = piece(node.v.element.original_end_tag);
  std::string expected = "</" + element_name(node);
  if (original.size() <= expected.size()) return {};
  // The end tag of any heading ends every heading.
  auto is_heading = [](std::string_view name) {
    return name.size() == 4 && name.starts_with("</h") && name[3] >= '1' && name[3] <= '6';
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    bool level = i == 3 && is_heading(expected) && original[3] >= '1' && original[3] <= '6';
    if (ascii::lower(original[i]) != expected[i] && !level) return {};
  }
  char after = original[expected.size()];
  if (after != '>' && after != ' ' && after != '\t' && after != '\n' && after != '/') return {};
  return tag_without_blank_lines(nul_as_replacement(original));
}

void append_html(std::string& out, const GumboNode& node, BlankLines blank_lines) {
  switch (node.type) {
    case GUMBO_NODE_DOCUMENT:
      for (const GumboNode* child : children_of(node)) append_html(out, *child, blank_lines);
      return;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE:
      out += raw_start_tag(node, blank_lines);
      if (drops_leading_line_feed(node)) out += '\n';
      for (const GumboNode* child : children_of(node)) append_html(out, *child, blank_lines);
      out += closed_at_end_of_input(node) ? "</" + element_name(node) + ">" : end_tag(node);
      return;
    default:
      break;
  }
  const GumboText& text = node.v.text;
  if (text.original_text.length > 0 && !holds_nul(piece(text.original_text)) &&
      !(node.type == GUMBO_NODE_COMMENT && is_unclosed(node))) {
    std::string_view original = piece(text.original_text);
    // A text ending in "<" or "</" did so at the end of the HTML, where a line feed
    // that Markdown adds after a block would make a comment of "</".
    bool open_angle = node.type != GUMBO_NODE_COMMENT && !is_raw_text_parent(node) &&
                      (original.ends_with('<') || original.ends_with("</"));
    std::string_view slash = open_angle && original.ends_with('/') ? "/" : "";
    if (open_angle) original.remove_suffix(1 + slash.size());
    if (blank_lines == BlankLines::Avoid && node.type != GUMBO_NODE_COMMENT &&
        is_preformatted(node)) {
      append_without_blank_lines(out, original);
    } else {
      out += original;
    }
    if (open_angle) {
      out += "&lt;";
      out += slash;
    }
    return;
  }
  switch (node.type) {
    case GUMBO_NODE_COMMENT:
      out += "<!--";
      out += text.text;
      out += "-->";
      return;
    case GUMBO_NODE_CDATA:
      out += "<![CDATA[";
      out += text.text;
      out += "]]>";
      return;
    default:
      if (is_raw_text_parent(node)) {
        out += text.text;
      } else {
        append_escaped(out, text.text, false);
      }
  }
}

std::optional<std::string> inline_comment(const GumboNode& node) {
  auto fits = [](std::string_view form) {
    return is_inline_markup_declaration(form) && !has_blank_line(form) &&
           !continuation_opens_block(form);
  };
  std::string original = nul_as_replacement(piece(node.v.text.original_text));
  if (fits(original)) return original;
  std::string_view text = node.v.text.text;
  std::string comment = "<!--" + std::string(text) + "-->";
  if (fits(comment)) return comment;
  // `<!text>` is a declaration to CommonMark and a comment to a browser, unless it
  // names a doctype, which a browser drops in a body.
  std::string declaration = "<!" + std::string(text) + ">";
  if (fits(declaration) && !ascii::lowered(text).starts_with("doctype")) return declaration;
  return std::nullopt;
}

}  // namespace inkra::markup::detail
