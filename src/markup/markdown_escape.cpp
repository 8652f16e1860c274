/*
 * Escapes text, code spans, link destinations, titles and info strings so that CommonMark reads
 * them back as the same characters, and tests which strings it takes as autolinks. append_text
 * keeps a LinePosition that the caller carries across calls. At each line's start it looks at the
 * whole line and escapes the one character that would open a block there. It also merges line
 * ends, or writes them as references in LineFeeds::Reference mode. append_escaped_char holds the
 * per-character rules shared by append_text and append_flat_text.
 */
#include "markup/markdown_escape.h"

#include <algorithm>
#include <set>

#include "base/ascii.h"

namespace inkra::markup::detail {
namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}
bool is_line_feed(char c) {
  return c == '\n' || c == '\r';
}

// True when the `&` at `pos` would start an entity or numeric character reference.
bool starts_reference(std::string_view text, std::size_t pos) {
  std::size_t i = pos + 1;
  if (i < text.size() && text[i] == '#') {
    ++i;
    bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    std::size_t digits = 0;
    while (i < text.size() && (hex ? ascii::is_hex_digit(text[i]) : ascii::is_digit(text[i]))) {
      ++i;
      ++digits;
    }
    // A numeric reference takes 1 to 7 decimal or 1 to 6 hex digits and a semicolon: "&#x41;"
    // counts, "&#12345678;" does not, so its & stays bare.
    return digits > 0 && digits <= (hex ? 6u : 7u) && i < text.size() && text[i] == ';';
  }
  // Any name of letters and digits before a semicolon counts, whether or not it is a known entity,
  // so a backslash may be written where none is needed; "\&" still reads back as "&".
  if (i >= text.size() || !ascii::is_alpha(text[i])) return false;
  while (i < text.size() && ascii::is_alnum(text[i]) && i - pos <= 32) ++i;
  return i < text.size() && text[i] == ';';
}

bool only_chars(std::string_view segment, char marker) {
  return std::all_of(segment.begin(), segment.end(),
                     [marker](char c) { return c == marker || is_blank(c); });
}

// The offset of the character at a line's start that must be escaped so that the line
// opens no block (heading, quote, list item, rule, fence, setext underline); npos when
// the line opens none as it stands.
std::size_t block_marker_offset(std::string_view segment, bool first_line) {
  if (segment.empty()) return std::string_view::npos;
  char c = segment[0];
  // Most markers open a block only when a blank or the line's end follows them: "- a" and "+" open
  // a list item, "-a" opens nothing.
  bool ends_after_one = segment.size() == 1 || is_blank(segment[1]);
  switch (c) {
    case '>':
      return 0;
    case '#': {
      std::size_t run = segment.find_first_not_of('#');
      if (run == std::string_view::npos) run = segment.size();
      // An ATX heading takes 1 to 6 '#' followed by a blank or the line's end: "###### x" opens
      // one, "####### x" and "#x" do not.
      bool opens = run <= 6 && (run == segment.size() || is_blank(segment[run]));
      return opens ? 0 : std::string_view::npos;
    }
    case '-':
      // Besides a list item, a line of only dashes and blanks is a rule or a setext underline
      // ("---", "- - -").
      return (ends_after_one || only_chars(segment, '-')) ? 0 : std::string_view::npos;
    case '+':
      return ends_after_one ? 0 : std::string_view::npos;
    case '=':
      // '=' only underlines a paragraph line above it, so on the block's first line it stays bare.
      return (!first_line && only_chars(segment, '=')) ? 0 : std::string_view::npos;
    case '~':
      // A backtick fence needs no check here because '`' is always escaped.
      return segment.starts_with("~~~") ? 0 : std::string_view::npos;
    default:
      break;
  }
  std::size_t digits = 0;
  while (digits < segment.size() && ascii::is_digit(segment[digits])) ++digits;
  // An ordered list marker is 1 to 9 digits, then '.' or ')', then a blank or the end. The offset
  // of that delimiter is returned, so "12. x" becomes "12\. x".
  if (digits == 0 || digits > 9 || digits == segment.size()) return std::string_view::npos;
  char delimiter = segment[digits];
  if (delimiter != '.' && delimiter != ')') return std::string_view::npos;
  bool opens = digits + 1 == segment.size() || is_blank(segment[digits + 1]);
  return opens ? digits : std::string_view::npos;
}

bool always_escaped(char c) {
  switch (c) {
    case '`':
    case '*':
    case '[':
    case ']':
    case '<':
      return true;
    default:
      return false;
  }
}

void append_escaped_char(std::string& out, std::string_view text, std::size_t i,
                         bool before_element) {
  char c = text[i];
  bool escape = always_escaped(c);
  if (c == '\\') {
    // Before a letter, a digit or a character outside ASCII a backslash is itself; before
    // punctuation, a line end or whatever follows the text it would escape or break.
    auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    // At the text's end `next` is 0, which counts as a character needing the escape.
    escape = !ascii::is_alnum(next) && next < 0x80;
  } else if (c == '_') {
    // An underscore between two letters or digits cannot open or close emphasis and stays bare
    // ("snake_case"). Anywhere else it is escaped, which also keeps "___" from reading as a rule.
    escape = i == 0 || i + 1 == text.size() || !ascii::is_alnum(text[i - 1]) ||
             !ascii::is_alnum(text[i + 1]);
  } else if (c == '&') {
    escape = starts_reference(text, i);
  } else if (c == '!') {
    // The element written next may begin with '[' for a link, and "![" would then open an image.
    escape = i + 1 == text.size() && before_element;
  }
  if (escape) out += '\\';
  out += c;
}

void trim_trailing_blanks(std::string& out) {
  while (!out.empty() && is_blank(out.back())) out.pop_back();
}

}  // namespace

void append_text(std::string& out, std::string_view text, LinePosition& position, LineFeeds feeds,
                 bool before_element) {
  // The index in `text` of the block marker found for the current line, or npos; it is set afresh
  // at each line's start.
  std::size_t escape_at = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // References keep the line ends while writing no real line break.
    if (is_line_feed(c) && feeds == LineFeeds::Reference) {
      out += c == '\n' ? "&#10;" : "&#13;";
      continue;
    }
    if (is_line_feed(c)) {
      // Blanks before a line end would be dropped on reading, and two or more would make a hard
      // break.
      trim_trailing_blanks(out);
      // Only one line feed is written between lines, since a blank line would end the block:
      // "a\n\nb" gives "a\nb". Line feeds met before any text are dropped.
      if (!position.at_line_start) {
        out += '\n';
        position.at_line_start = true;
        position.first_line = false;
      }
      continue;
    }
    if (position.at_line_start) {
      // A tab opening the block is kept, as the one character reference that reads
      // back as it; other blanks at a line's start are white space HTML drops.
      if (c == '\t' && position.first_line) {
        out += "&#9;";
        position.at_line_start = false;
        continue;
      }
      if (is_blank(c)) continue;
      // The segment runs from the first non-blank character to the line's end, because "---" and
      // "===" are judged on the whole line.
      std::size_t end = text.find_first_of("\r\n", i);
      std::string_view segment = text.substr(i, end == std::string_view::npos ? end : end - i);
      std::size_t offset = block_marker_offset(segment, position.first_line);
      escape_at = offset == std::string_view::npos ? offset : i + offset;
      position.at_line_start = false;
    }
    if (i == escape_at) out += '\\';
    append_escaped_char(out, text, i, before_element);
  }
}

void append_flat_text(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      out += "&#10;";
    } else if (text[i] == '\r') {
      out += "&#13;";
    } else {
      append_escaped_char(out, text, i, false);
    }
  }
}

std::optional<std::string> code_span(std::string_view content) {
  // Empty content and content with line ends are refused, since a code span cannot hold either.
  if (content.empty() || content.find_first_of("\r\n") != std::string_view::npos) {
    return std::nullopt;
  }
  std::set<std::size_t> runs;
  for (std::size_t i = 0; i < content.size();) {
    if (content[i] != '`') {
      ++i;
      continue;
    }
    std::size_t end = content.find_first_not_of('`', i);
    if (end == std::string_view::npos) end = content.size();
    runs.insert(end - i);
    i = end;
  }
  // The fence is the shortest backtick run that the content lacks: "a`b" holds a run of 1, so it
  // is written "``a`b``".
  std::size_t fence_length = 1;
  while (runs.count(fence_length) != 0) ++fence_length;
  bool all_blanks = content.find_first_not_of(' ') == std::string_view::npos;
  // CommonMark strips one blank from each end when both ends are blanks and the content is not all
  // blanks. Padding keeps " a " as it is, and keeps an edge backtick from joining the fence.
  bool pad = content.front() == '`' || content.back() == '`' ||
             (!all_blanks && content.front() == ' ' && content.back() == ' ');
  std::string fence(fence_length, '`');
  std::string out = fence;
  if (pad) out += ' ';
  out += content;
  if (pad) out += ' ';
  out += fence;
  return out;
}

std::optional<std::string> link_destination(std::string_view url) {
  bool bracketed = false;
  for (char c : url) {
    auto byte = static_cast<unsigned char>(c);
    // Control characters cannot stand in any destination form, so the link is refused.
    if (byte < 0x20 || byte == 0x7F) return std::nullopt;
    // A blank or a parenthesis would end a bare destination, so the URL goes in angle brackets: "a
    // b" becomes "<a b>".
    if (c == ' ' || c == '(' || c == ')') bracketed = true;
  }
  std::string out = bracketed ? "<" : "";
  for (std::size_t i = 0; i < url.size(); ++i) {
    char c = url[i];
    if (c == '\\' || c == '<' || c == '>' || (c == '&' && starts_reference(url, i))) out += '\\';
    out += c;
  }
  if (bracketed) out += '>';
  return out;
}

std::string link_title(std::string_view title) {
  std::string out = "\"";
  for (std::size_t i = 0; i < title.size(); ++i) {
    char c = title[i];
    if (c == '\n') {
      out += "&#10;";
      continue;
    }
    if (c == '\r') {
      out += "&#13;";
      continue;
    }
    // The title goes in double quotes, so a quote inside it or a backslash is escaped.
    if (c == '"' || c == '\\' || (c == '&' && starts_reference(title, i))) out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

std::string info_string(std::string_view language) {
  std::string out;
  for (std::size_t i = 0; i < language.size(); ++i) {
    char c = language[i];
    // Backticks and tildes are escaped because, in an info string, they could be read as a fence.
    if (c == '\\' || c == '`' || c == '~' || (c == '&' && starts_reference(language, i))) {
      out += '\\';
    }
    out += c;
  }
  return out;
}

std::string normalized_href(std::string_view url) {
  constexpr std::string_view SAFE = "-_.+!*'(),%#@?=;:/,+&$~";
  std::string out;
  for (char c : url) {
    // Each byte outside letters, digits and SAFE is percent-escaped, a blank and every byte
    // outside ASCII among them; '%' is kept, so escapes already in the URL stay as they are.
    if (ascii::is_alnum(c) || SAFE.find(c) != std::string_view::npos) {
      out += c;
    } else {
      ascii::append_percent_escape(out, static_cast<unsigned char>(c));
    }
  }
  return out;
}

bool is_uri_autolink(std::string_view text) {
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 2 || colon > 32) return false;
  if (!ascii::is_alpha(text[0])) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    char c = text[i];
    if (!ascii::is_alnum(c) && c != '+' && c != '.' && c != '-') return false;
  }
  // After the scheme, no blank, control character or angle bracket may appear.
  return std::none_of(text.begin() + static_cast<std::ptrdiff_t>(colon), text.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F || c == '<' || c == '>';
  });
}

bool is_email_autolink(std::string_view text) {
  std::size_t at = text.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  constexpr std::string_view LOCAL_EXTRA = ".!#$%&'*+/=?^_`{|}~-";
  for (std::size_t i = 0; i < at; ++i) {
    if (!ascii::is_alnum(text[i]) && LOCAL_EXTRA.find(text[i]) == std::string_view::npos) {
      return false;
    }
  }
  std::string_view domain = text.substr(at + 1);
  if (domain.empty()) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = domain.find('.', start);
    std::string_view label =
        domain.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
      return false;
    }
    for (char c : label) {
      if (!ascii::is_alnum(c) && c != '-') return false;
    }
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

}  // namespace inkra::markup::detail
