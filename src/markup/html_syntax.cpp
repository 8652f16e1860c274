/*
 * Scans HTML syntax the way a CommonMark renderer reads it inside Markdown. It measures open and
 * closing tags, tells which of the seven HTML block kinds a line would start, and checks text for
 * blank lines, for continuation lines that would open a block, and for characters that cannot be
 * written. The small scanners in the unnamed namespace each take a position and return the
 * position after what they matched, or the same position when nothing matched. open_tag_length
 * chains them, html_block_kind uses it to recognise kind 7, and later_line_opens_html_block runs
 * html_block_kind on each line.
 */
#include "markup/html_syntax.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/ascii.h"
#include "base/utf8.h"

namespace inkra::markup::detail {
namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Skips white space holding at most one line ending, as tags allow.
std::size_t skip_space(std::string_view text, std::size_t pos) {
  // A second line feed ends the scan and is left as the returned position, so a tag spanning a
  // blank line fails. A lone carriage return counts as ordinary space here.
  bool newline = false;
  while (pos < text.size() && is_space(text[pos])) {
    if (text[pos] == '\n') {
      if (newline) return pos;
      newline = true;
    }
    ++pos;
  }
  return pos;
}

std::size_t tag_name_end(std::string_view text, std::size_t pos) {
  // Returns `pos` unchanged when no ASCII letter starts a name; callers read that as "no tag".
  if (pos >= text.size() || !ascii::is_alpha(text[pos])) return pos;
  while (pos < text.size() &&
         (ascii::is_alpha(text[pos]) || ascii::is_digit(text[pos]) || text[pos] == '-')) {
    ++pos;
  }
  return pos;
}

std::size_t attribute_name_end(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return pos;
  char first = text[pos];
  // An attribute name starts with a letter, '_' or ':'; otherwise `pos` comes back unchanged.
  if (!ascii::is_alpha(first) && first != '_' && first != ':') return pos;
  ++pos;
  while (pos < text.size()) {
    char c = text[pos];
    if (!ascii::is_alpha(c) && !ascii::is_digit(c) && c != '_' && c != '.' && c != ':' &&
        c != '-') {
      break;
    }
    ++pos;
  }
  return pos;
}

// The end of an attribute value starting at `pos`, or `pos` when there is none.
std::size_t attribute_value_end(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return pos;
  char quote = text[pos];
  if (quote == '"' || quote == '\'') {
    std::size_t close = text.find(quote, pos + 1);
    // An unclosed quote yields `pos`, which open_tag_length takes as a missing value and so as no
    // tag.
    return close == std::string_view::npos ? pos : close + 1;
  }
  std::size_t end = pos;
  // An unquoted value runs up to white space or one of " ' = < > `. An empty run returns `pos`.
  while (end < text.size() && !is_space(text[end]) &&
         std::string_view("\"'=<>`").find(text[end]) == std::string_view::npos) {
    ++end;
  }
  return end;
}

bool starts_with_ascii_lowered(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  // Only the text is lowered, so `prefix` must already be lower case.
  return ascii::lowered(text.substr(0, prefix.size())) == prefix;
}

// True for the capital letter that, after "<!", starts a declaration for CommonMark;
// the renderer takes no other letter there.
bool is_declaration_letter(char c) {
  return c >= 'A' && c <= 'Z';
}

// True for `<!NAME text>`: capitals, a white-space character, then anything up to the
// one closing '>', as the renderer reads an inline declaration.
bool is_declaration(std::string_view text) {
  // Index 2 skips the "<!" that callers have already checked.
  std::size_t name_end = 2;
  while (name_end < text.size() && is_declaration_letter(text[name_end])) ++name_end;
  if (name_end == 2 || name_end >= text.size()) return false;
  char after = text[name_end];
  if (!is_space(after) && after != '\v') return false;
  // The first '>' or NUL must be the last byte. "<!DOCTYPE html>" passes; "<!A b>c>" fails because
  // the first '>' sits at 5 rather than 7.
  std::size_t close = text.find_first_of(std::string_view(">\0", 2), name_end);
  return close == text.size() - 1 && text[close] == '>';
}

// An empty rest of line counts as blank.
bool only_space_to_line_end(std::string_view text, std::size_t pos) {
  while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r') {
    if (text[pos] != ' ' && text[pos] != '\t') return false;
    ++pos;
  }
  return true;
}

constexpr std::array<std::string_view, 62> BLOCK_TAG_NAMES = {
    "address",  "article",  "aside",    "base",       "basefont", "blockquote", "body",   "caption",
    "center",   "col",      "colgroup", "dd",         "details",  "dialog",     "dir",    "div",
    "dl",       "dt",       "fieldset", "figcaption", "figure",   "footer",     "form",   "frame",
    "frameset", "h1",       "h2",       "h3",         "h4",       "h5",         "h6",     "head",
    "header",   "hr",       "html",     "iframe",     "legend",   "li",         "link",   "main",
    "menu",     "menuitem", "nav",      "noframes",   "ol",       "optgroup",   "option", "p",
    "param",    "section",  "source",   "summary",    "table",    "tbody",      "td",     "tfoot",
    "th",       "thead",    "title",    "tr",         "track",    "ul"};

}  // namespace

bool is_block_tag_name(std::string_view name) {
  // A linear search; `name` must already be lower case, as both callers make it.
  return std::find(BLOCK_TAG_NAMES.begin(), BLOCK_TAG_NAMES.end(), name) != BLOCK_TAG_NAMES.end();
}

std::size_t open_tag_length(std::string_view text) {
  // Returns the byte length of an open tag at the very start of `text`, or 0 when there is none.
  if (text.empty() || text[0] != '<') return 0;
  std::size_t pos = tag_name_end(text, 1);
  if (pos == 1) return 0;
  while (true) {
    std::size_t after_space = skip_space(text, pos);
    std::size_t name_end = attribute_name_end(text, after_space);
    // The loop stops when no white space precedes the next name, since attributes must be
    // separated, or when no name follows. For "<a href=x>", the loop reads "href=x" and then stops
    // at 9, and the '>' gives a length of 10.
    if (after_space == pos || name_end == after_space) {
      pos = after_space;
      break;
    }
    pos = name_end;
    std::size_t before_equals = skip_space(text, pos);
    if (before_equals < text.size() && text[before_equals] == '=') {
      std::size_t value_start = skip_space(text, before_equals + 1);
      std::size_t value_end = attribute_value_end(text, value_start);
      // An '=' with no value behind it means the text is no tag.
      if (value_end == value_start) return 0;
      pos = value_end;
    }
  }
  if (pos < text.size() && text[pos] == '/') ++pos;
  if (pos < text.size() && text[pos] == '>') return pos + 1;
  return 0;
}

std::size_t closing_tag_length(std::string_view text) {
  // "</" plus at least one name letter is the least a closing tag needs.
  if (text.size() < 3 || text[0] != '<' || text[1] != '/') return 0;
  std::size_t pos = tag_name_end(text, 2);
  if (pos == 2) return 0;
  // A closing tag takes white space before its '>' but no attributes.
  pos = skip_space(text, pos);
  if (pos < text.size() && text[pos] == '>') return pos + 1;
  return 0;
}

// Returns the HTML block kind, 1 to 7, that a line starting with `text` would open, or 0.
int html_block_kind(std::string_view text) {
  if (text.empty() || text[0] != '<') return 0;
  for (std::string_view name : {"script", "pre", "style", "textarea"}) {
    std::size_t end = 1 + name.size();
    // The name must end right there, so "<pre>" gives 1 while "<prefix>" goes on to later checks.
    if (starts_with_ascii_lowered(text.substr(1), name) &&
        (end == text.size() || text[end] == '>' || is_space(text[end]))) {
      return 1;
    }
  }
  if (text.starts_with("<!--")) return 2;
  if (text.starts_with("<?")) return 3;
  if (text.size() > 2 && text[1] == '!' && is_declaration_letter(text[2])) return 4;
  if (text.starts_with("<![CDATA[")) return 5;
  // Kinds 6 and 7 accept closing tags too, so the name starts after "</".
  std::size_t name_start = (text.size() > 1 && text[1] == '/') ? 2 : 1;
  std::size_t name_end = tag_name_end(text, name_start);
  if (name_end > name_start &&
      is_block_tag_name(ascii::lowered(text.substr(name_start, name_end - name_start)))) {
    std::string_view rest = text.substr(name_end);
    // "<div class=a>" and "<p>" give 6; "<divx>" does not.
    if (rest.empty() || rest[0] == '>' || rest.starts_with("/>") || is_space(rest[0])) return 6;
  }
  // Kind 7 needs a whole tag on the first line followed only by blanks. "<span>  " gives 7 and
  // "<span>text" gives 0.
  std::string_view line = text.substr(0, text.find_first_of("\r\n"));
  std::size_t tag = name_start == 2 ? closing_tag_length(line) : open_tag_length(line);
  if (tag == 0) return 0;
  std::string name = ascii::lowered(text.substr(name_start, name_end - name_start));
  // Only closing tags such as "</pre>" reach this line with these names, since the kind-1 test
  // above reads just open tags; they open no kind-7 block.
  if (name == "script" || name == "style" || name == "pre" || name == "textarea") return 0;
  return only_space_to_line_end(line, tag) ? 7 : 0;
}

bool later_line_opens_html_block(std::string_view text) {
  for (std::size_t feed = text.find('\n'); feed != std::string_view::npos;
       feed = text.find('\n', feed + 1)) {
    // Up to three leading blanks are skipped, as CommonMark allows; a fourth would make indented
    // code.
    std::size_t start = feed + 1;
    for (int blanks = 0; blanks < 3 && start < text.size() && text[start] == ' '; ++blanks) {
      ++start;
    }
    if (start < text.size() && text[start] == '<') {
      int kind = html_block_kind(text.substr(start));
      // Kind 7 is left out because CommonMark does not let it interrupt a paragraph.
      if (kind >= 1 && kind <= 6) return true;
    }
  }
  return false;
}

bool has_blank_line(std::string_view text) {
  // CommonMark ends a line at a line feed, a carriage return or both together.
  for (std::size_t end = text.find_first_of("\r\n"); end != std::string_view::npos;) {
    // A "\r\n" pair counts as one line ending. "a\r\n\r\nb" finds '\r' at 3 and returns true; "a\n
    // " reaches the end first and returns false.
    std::size_t after = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    std::size_t next = text.find_first_not_of(" \t", after);
    if (next == std::string_view::npos) return false;
    if (text[next] == '\n' || text[next] == '\r') return true;
    end = text.find_first_of("\r\n", next);
  }
  return false;
}

bool continuation_opens_block(std::string_view text) {
  for (std::size_t end = text.find_first_of("\r\n"); end != std::string_view::npos;
       end = text.find_first_of("\r\n", end + 1)) {
    // Skips blanks and whole empty lines to reach the first character of the next non-empty line.
    std::size_t start = text.find_first_not_of(" \t\r\n", end);
    if (start == std::string_view::npos) return false;
    // These characters can start a block quote, heading, list item, thematic break, setext
    // underline, fence, HTML block or ordered list.
    if (std::string_view(">#-+*=~`<_0123456789").find(text[start]) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

bool has_unwritable_character(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20) {
      // C0 controls other than tab, LF, CR and FF cannot be written.
      if (byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') return true;
      continue;
    }
    if (byte == 0x7F) return true;
    // Only these lead bytes start a C1 control or a noncharacter.
    if (byte != 0xC2 && byte != 0xEF && (byte < 0xF0 || byte > 0xF4)) continue;
    char32_t c = utf8::decode(text, i).code_point;
    // This rejects C1 controls, the noncharacters U+FDD0 to U+FDEF, and every code point ending in
    // FFFE or FFFF in any plane; for example, 0x1FFFF & 0xFFFE equals 0xFFFE.
    if ((c >= 0x80 && c <= 0x9F) || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE) {
      return true;
    }
  }
  return false;
}

bool is_inline_markup_declaration(std::string_view text) {
  // Closing tags are never declarations.
  if (text.size() < 2 || text[0] != '<' || text[1] == '/') return false;
  // The closing marker must appear exactly once, at the end. "<?a?>b?>" fails because "?>" is
  // first found at 3, not 6.
  auto ends_once_with = [text](std::size_t from, std::string_view end) {
    return text.size() >= from + end.size() && text.ends_with(end) &&
           text.find(end, from) == text.size() - end.size();
  };
  if (text.starts_with("<!--")) {
    // The minimum of 7 bytes rejects "<!-->" and "<!--->", whose markers overlap. The body must
    // not open with '>' or "->", end with '-', or hold "--".
    std::string_view body = text.size() >= 7 ? text.substr(4, text.size() - 7) : "";
    return text.size() >= 7 && text.ends_with("-->") && !body.starts_with('>') &&
           !body.starts_with("->") && !body.ends_with('-') &&
           body.find("--") == std::string_view::npos;
  }
  if (text.starts_with("<![CDATA[")) return ends_once_with(9, "]]>");
  if (text.starts_with("<?")) return ends_once_with(2, "?>");
  // Any other "<!" form counts only in the `<!NAME text>` shape.
  if (text.size() > 2 && text[1] == '!') return is_declaration(text);
  return false;
}

std::string replaced_all(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string_view::npos;
       at = text.find(from, start)) {
    out += text.substr(start, at - start);
    out += to;
    start = at + from.size();
  }
  out += text.substr(start);
  return out;
}

std::string nul_as_replacement(std::string_view text) {
  // Each NUL byte becomes the UTF-8 bytes of U+FFFD.
  return replaced_all(text, std::string_view("\0", 1), "\xEF\xBF\xBD");
}

std::string with_line_feeds(std::string text) {
  if (text.find('\r') == std::string::npos) return text;
  // Pairs go first so that "\r\n" becomes one line feed, not two: "a\r\nb\rc" becomes "a\nb\nc".
  return replaced_all(replaced_all(text, "\r\n", "\n"), "\r", "\n");
}

}  // namespace inkra::markup::detail
