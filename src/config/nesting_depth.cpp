#include "config/nesting_depth.h"

#include <vector>

namespace inkra::config {
namespace {

// The index just past the string whose opening quote is at `at`, or the text's size when
// it never closes. A one-line string also ends before a line feed, where a reader stops.
std::size_t string_end(std::string_view text, std::size_t at) {
  const char quote = text[at];
  const bool escapes = quote == '"';
  const std::string_view triple = escapes ? R"(""")" : "'''";
  const bool multi_line = text.substr(at, 3) == triple;
  std::size_t i = at + (multi_line ? 3 : 1);
  while (i < text.size()) {
    if (escapes && text[i] == '\\') {
      i += 2;
    } else if (!multi_line && text[i] == quote) {
      return i + 1;
    } else if (!multi_line && text[i] == '\n') {
      return i;
    } else if (multi_line && text.substr(i, 3) == triple) {
      i += 3;
      // Up to two quotes more belong to the text, before the closing three.
      for (int extra = 0; extra < 2 && i < text.size() && text[i] == quote; ++extra) ++i;
      return i;
    } else {
      ++i;
    }
  }
  return text.size();
}

// The depth count of `nests_deeper_than`, fed what lies outside strings and comments.
class DepthCount {
 public:
  std::size_t depth() const { return header_depth_ + (dots_.size() - 1) + dot_total_; }

  // A quoted name or a string value: nothing that counts, but no longer a line's start.
  void take_string() { line_start_ = false; }

  void take(char c) {
    switch (c) {
      case '\n':
        // A new line of the top level starts a new key; inside brackets lines go on.
        if (dots_.size() == 1) {
          forget_dots();
          line_start_ = true;
        }
        return;
      case ' ':
      case '\t':
      case '\r':
        return;
      case '[':
        open_bracket();
        break;
      case '{':
        dots_.push_back(0);
        break;
      case ']':
        close_bracket();
        break;
      case '}':
        close();
        break;
      case ',':
        // The next element or key of the same array or inline table.
        forget_dots();
        break;
      case '.':
        if (header_brackets_ > 0) {
          ++header_depth_;
        } else {
          ++dots_.back();
          ++dot_total_;
        }
        break;
      default:
        break;
    }
    line_start_ = false;
  }

 private:
  void forget_dots() {
    dot_total_ -= dots_.back();
    dots_.back() = 0;
  }

  // A header's names, and the array of an array-of-tables header, count for every key
  // below it up to the next header.
  void open_bracket() {
    if (header_brackets_ > 0) {
      ++header_brackets_;
      ++header_depth_;
    } else if (dots_.size() == 1 && line_start_) {
      forget_dots();
      header_brackets_ = 1;
      header_depth_ = 1;
    } else {
      dots_.push_back(0);
    }
  }

  void close_bracket() {
    if (header_brackets_ > 0) {
      --header_brackets_;
    } else {
      close();
    }
  }

  void close() {
    if (dots_.size() == 1) return;
    forget_dots();
    dots_.pop_back();
  }

  // Per open array or inline table, the dots of its current element or key; the first is
  // the top level's.
  std::vector<std::size_t> dots_{0};
  std::size_t dot_total_ = 0;
  // The header's depth, and while it is read the brackets of it still open.
  std::size_t header_depth_ = 0;
  std::size_t header_brackets_ = 0;
  bool line_start_ = true;
};

}  // namespace

bool nests_deeper_than(std::string_view text, std::size_t limit) {
  DepthCount count;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      i = string_end(text, i);
      count.take_string();
      continue;
    }
    if (c == '#') {
      i = text.find('\n', i);
      if (i == std::string_view::npos) break;
      continue;
    }
    count.take(c);
    if (count.depth() > limit) return true;
    ++i;
  }
  return false;
}

}  // namespace inkra::config
