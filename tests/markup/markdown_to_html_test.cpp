/*
 * Table-driven tests of markdown_to_html. Each Case pairs a Markdown input with the exact HTML
 * expected. Two byte-level tests check how a NUL byte and invalid UTF-8 come out.
 */
#include "markup/markdown_to_html.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace inkra::markup {
namespace {

struct Case {
  const char* markdown;
  const char* html;
};

// Names each case in test listings by its input rather than by its bytes in memory.
void PrintTo(const Case& c, std::ostream* out) {
  // Googletest finds this overload by argument-dependent lookup. Only the Markdown is printed,
  // with each line feed shown as \n so a case fits on one line.
  for (const char* p = c.markdown; *p != '\0'; ++p)
    *out << (*p == '\n' ? std::string("\\n") : std::string(1, *p));
}

class MarkdownToHtml : public ::testing::TestWithParam<Case> {};

TEST_P(MarkdownToHtml, RendersPlainCommonMark) {
  EXPECT_EQ(markdown_to_html(GetParam().markdown), GetParam().html);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkdownToHtml,
    ::testing::Values(
        Case{"", ""},
        Case{"# Title\n\nSome *text*.", "<h1>Title</h1>\n<p>Some <em>text</em>.</p>\n"},
        // Raw HTML passes through unchanged, block and inline.
        Case{"<div class=\"x\">\n<b>hi</b>\n</div>", "<div class=\"x\">\n<b>hi</b>\n</div>\n"},
        Case{"a <span style=\"c\">b</span>", "<p>a <span style=\"c\">b</span></p>\n"},
        Case{"<script>alert(1)</script>", "<script>alert(1)</script>\n"},
        // Every extension is off: their notations stay text.
        Case{"| a | b |\n|---|---|\n| 1 | 2 |", "<p>| a | b |\n|---|---|\n| 1 | 2 |</p>\n"},
        Case{"~~struck~~", "<p>~~struck~~</p>\n"},
        Case{"- [ ] task", "<ul>\n<li>[ ] task</li>\n</ul>\n"},
        Case{"www.example.com", "<p>www.example.com</p>\n"}, Case{"a[^1]", "<p>a[^1]</p>\n"},
        Case{"\"quoted\" -- dash...", "<p>&quot;quoted&quot; -- dash...</p>\n"},
        Case{"# Title {#id}", "<h1>Title {#id}</h1>\n"},
        Case{"$x^2$ H~2~O", "<p>$x^2$ H~2~O</p>\n"},
        Case{"> [!NOTE]\n> text", "<blockquote>\n<p>[!NOTE]\ntext</p>\n</blockquote>\n"},
        Case{"[[Wiki Link]]", "<p>[[Wiki Link]]</p>\n"}));

TEST(MarkdownToHtmlBytes, ReplacesNulAndKeepsGoingPastIt) {
  // The length argument keeps the embedded NUL. The char* constructor would stop at it and test
  // only "a".
  std::string markdown("a\0b", 3);
  EXPECT_EQ(markdown_to_html(markdown),
            "<p>a\xEF\xBF\xBD"
            "b</p>\n");
}

TEST(MarkdownToHtmlBytes, ReadsInvalidUtf8AsReplacementCharacters) {
  // The literal is split so the escape ends at \xFF, since "\xFFb" would read as one hex escape.
  // The 0xFF byte is never valid, and 0xC3 is a lead byte missing its continuation byte. Each
  // becomes U+FFFD, bytes EF BF BD.
  EXPECT_EQ(markdown_to_html("a\xFF"
                             "b <span title=\"\xC3\">c</span>"),
            "<p>a\xEF\xBF\xBD"
            "b <span title=\"\xEF\xBF\xBD\">c</span></p>\n");
}

}  // namespace
}  // namespace inkra::markup
