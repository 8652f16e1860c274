/*
 * Tests html_to_markdown, whose result holds either Markdown or an error with a message, and uses
 * markdown_to_html as the renderer. One parameterized suite pins the exact Markdown written for
 * each construct. Another requires only that raw HTML renders back to the same normalized tree. A
 * third expects the fixed failure message where parsing would drop or move text. Single tests
 * cover bare text, HTML whose end tags are implied, the nesting limit and invalid UTF-8.
 */
#include "markup/html_to_markdown.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/utf8.h"
#include "markup/html_tree.h"
#include "markup/markdown_to_html.h"

namespace inkra::markup {
namespace {

using fixtures::normalized_tree;
using namespace std::string_view_literals;

// One construct: its HTML input and the exact Markdown expected from it.
struct Case {
  const char* name;
  const char* html;
  const char* markdown;
};

// Names each case in test listings by its name rather than by its bytes in memory.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class HtmlToMarkdown : public ::testing::TestWithParam<Case> {};

// The Markdown written for each construct, and that it renders back to the same HTML.
TEST_P(HtmlToMarkdown, WritesCommonMark) {
  auto markdown = html_to_markdown(GetParam().html);
  ASSERT_TRUE(markdown.has_value()) << markdown.error().message();
  EXPECT_EQ(*markdown, GetParam().markdown);
  // Rendering both texts tells a different spelling from a change of meaning: an equivalent
  // Markdown fails only the check above, a wrong one fails both.
  EXPECT_EQ(markdown_to_html(*markdown), markdown_to_html(GetParam().markdown));
}

// The expectations follow CommonMark's rules. A heading with a line feed becomes setext at level 2
// but needs &#10; at level 4, which has no setext form. "9. a" then "10. b" widens the marker, and
// nested items indent to their parent's text, 2 then 5 columns. A fence is longer than any
// backtick run inside, and a language holding a backtick takes a tilde fence. A code span blank on
// both sides gets one more blank on each side, since one is stripped. Two adjacent lists switch
// bullets so they stay apart.
INSTANTIATE_TEST_SUITE_P(
    Constructs, HtmlToMarkdown,
    ::testing::Values(
        Case{"empty", "", ""}, Case{"blank", " \n\t", ""}, Case{"bare_text", "hello", "hello\n"},
        Case{"atx_heading", "<h3>Title</h3>", "### Title\n"},
        Case{"setext_heading", "<h2>two\nlines</h2>", "two\nlines\n---\n"},
        Case{"heading_closing_hash", "<h2>C#</h2>", "## C\\#\n"},
        Case{"heading_line_feed", "<h4>a\nb</h4>", "#### a&#10;b\n"},
        Case{"paragraphs", "<p>one</p>\n<p>two\nlines</p>", "one\n\ntwo\nlines\n"},
        Case{"emphasis", "<p>a <em>b</em> <strong>c</strong></p>", "a *b* **c**\n"},
        Case{"emphasis_in_word", "<p>un<em>frigging</em>believable</p>",
             "un*frigging*believable\n"},
        Case{"emphasis_nested", "<p><strong><em>x</em></strong></p>", "__*x*__\n"},
        Case{"emphasis_needs_html", "<p>a<em>.b</em></p>", "a<em>.b</em>\n"},
        Case{"intraword_underscore", "<p>snake_case _x 2*3</p>", "snake_case \\_x 2\\*3\n"},
        Case{"line_start_markers", "<p># a\n&gt; b\n- c\n+ d\n1. e\n2) f\n===\n~~~</p>",
             "\\# a\n\\> b\n\\- c\n\\+ d\n1\\. e\n2\\) f\n\\===\n\\~~~\n"},
        Case{"harmless_line_starts", "<p>#tag\n-x\n3.14\n=a</p>", "#tag\n-x\n3.14\n=a\n"},
        Case{"references", "<p>AT&amp;T &amp;copy; &amp;#1;</p>", "AT&T \\&copy; \\&#1;\n"},
        Case{"brackets_and_tags", "<p>[a] &lt;b&gt; \\ !<a href=\"u\">x</a></p>",
             "\\[a\\] \\<b> \\\\ \\![x](u)\n"},
        Case{"code_span", "<p><code>a`b</code></p>", "``a`b``\n"},
        Case{"code_span_padding", "<p><code>`x</code> <code> y </code></p>", "`` `x `` `  y  `\n"},
        Case{"code_span_blanks", "<p><code>  </code></p>", "`  `\n"},
        Case{"fenced_code", "<pre><code class=\"language-cpp\">int x;\n```\n</code></pre>",
             "````cpp\nint x;\n```\n````\n"},
        Case{"fenced_code_plain", "<pre><code>  indented\n\nblank above\n</code></pre>",
             "```\n  indented\n\nblank above\n```\n"},
        Case{"fenced_code_backtick_language", "<pre><code class=\"language-a`b\">x\n</code></pre>",
             "~~~a\\`b\nx\n~~~\n"},
        Case{"block_quote", "<blockquote>\n<p>q</p>\n<p>r</p>\n</blockquote>", "> q\n>\n> r\n"},
        Case{"tight_list", "<ul>\n<li>a</li>\n<li>b</li>\n</ul>", "- a\n- b\n"},
        Case{"loose_list", "<ul>\n<li>\n<p>a</p>\n</li>\n<li>\n<p>b</p>\n</li>\n</ul>",
             "- a\n\n- b\n"},
        Case{"ordered_start", "<ol start=\"9\">\n<li>a</li>\n<li>b</li>\n</ol>", "9. a\n10. b\n"},
        Case{"nested_lists",
             "<ul>\n<li>a\n<ol>\n<li>b\n<ul>\n<li>c</li>\n</ul>\n</li>\n</ol>\n</li>\n</ul>",
             "- a\n  1. b\n     - c\n"},
        Case{"adjacent_lists", "<ul>\n<li>a</li>\n</ul>\n<ul>\n<li>b</li>\n</ul>", "- a\n\n* b\n"},
        Case{"list_item_rule", "<ul>\n<li>\n<hr />\n</li>\n</ul>", "- ___\n"},
        Case{"link_title", "<p><a href=\"/u\" title=\"say &quot;hi&quot;\">x</a></p>",
             "[x](/u \"say \\\"hi\\\"\")\n"},
        Case{"link_blanks", "<p><a href=\"my file.pdf\">f</a></p>", "[f](<my file.pdf>)\n"},
        Case{"link_encoded_blank", "<p><a href=\"my%20file.pdf\">f</a></p>",
             "[f](<my file.pdf>)\n"},
        Case{"link_parenthesis", "<p><a href=\"/a(b\">x</a></p>", "[x](</a(b>)\n"},
        Case{"link_empty", "<p><a href=\"\">x</a></p>", "[x]()\n"},
        Case{"autolink", "<p><a href=\"https://x.org/a?b=1\">https://x.org/a?b=1</a></p>",
             "<https://x.org/a?b=1>\n"},
        Case{"email_autolink", "<p><a href=\"mailto:me@x.org\">me@x.org</a></p>", "<me@x.org>\n"},
        Case{"link_text_is_other_url", "<p><a href=\"https://b.org\">https://a.org</a></p>",
             "[https://a.org](https://b.org)\n"},
        Case{"image", "<p><img src=\"a.png\" alt=\"A *b*\" title=\"T\" /></p>",
             "![A \\*b\\*](a.png \"T\")\n"},
        Case{"rule", "<p>a</p>\n<hr />\n<p>b</p>", "a\n\n---\n\nb\n"},
        Case{"hard_break", "<p>a<br />\nb</p>", "a\\\nb\n"},
        Case{"break_at_end", "<p>a<br /></p>", "a<br />\n"},
        Case{"table_stays_html", "<table><tr><td>x</td></tr></table>",
             "<table><tr><td>x</td></tr></table>\n"},
        Case{"iframe_stays_html", "<iframe src=\"v\"></iframe>", "<iframe src=\"v\"></iframe>\n"},
        Case{"inline_html_holds_markdown", "<p>a <span class=\"x\">b <em>c</em>*</span></p>",
             "a <span class=\"x\">b *c*\\*</span>\n"},
        Case{"attributes_keep_html", "<p class=\"lead\">x</p>", "<p class=\"lead\">x</p>\n"},
        Case{"html_around_markdown", "<div>\n<p><em>a</em></p>\n</div>",
             "<div>\n\n*a*\n\n</div>\n"},
        Case{"comment", "<!-- note -->\n<p>a</p>", "<!-- note -->\n\na\n"},
        // An end tag CommonMark would not read as one cannot close Markdown inside HTML.
        Case{"odd_end_tag_keeps_html", "<li>\n<p>a</p>\n</li/\n<>", "<li>\n<p>a</p>\n</li/\n<>\n"}),
    [](const ::testing::TestParamInfo<Case>& param_info) {
      // Names each instance after its case, so a failure reads as
      // WritesCommonMark/heading_line_feed.
      return std::string(param_info.param.name);
    });

// HTML checked only against itself: no Markdown is fixed, so the writer may spell it as it likes.
struct TreeCase {
  const char* name;
  const char* html;
};

void PrintTo(const TreeCase& c, std::ostream* out) {
  *out << c.name;
}

// Shared name generator for the two TreeCase suites.
std::string case_name(const ::testing::TestParamInfo<TreeCase>& info) {
  return info.param.name;
}

class KeepsTheTree : public ::testing::TestWithParam<TreeCase> {};

// HTML that Markdown cannot say as it stands comes back as the same tree: what is
// written as raw HTML keeps its line breaks, escapes and attributes.
TEST_P(KeepsTheTree, AfterConvertingBack) {
  auto markdown = html_to_markdown(GetParam().html);
  ASSERT_TRUE(markdown.has_value()) << markdown.error().message();
  // normalized_tree on both sides compares trees rather than bytes; the Markdown is printed on
  // failure.
  EXPECT_EQ(normalized_tree(markdown_to_html(*markdown)), normalized_tree(GetParam().html))
      << *markdown;
}

// Many cases hold a blank line inside an element written as raw HTML, which CommonMark can take as
// the end of an HTML block. Others are comments, CDATA, processing instructions, and tags around
// text Markdown would read as emphasis or links.
INSTANTIATE_TEST_SUITE_P(
    RawHtml, KeepsTheTree,
    ::testing::Values(
        TreeCase{"pre_in_div",
                 "<div class=\"highlight\"><pre><span class=\"k\">def</span> "
                 "f():\n\n    <span class=\"k\">pass</span></pre></div>"},
        TreeCase{"pre_in_figure", "<figure class=\"code\"><pre>a\n\n\nb</pre></figure>"},
        TreeCase{"pre_in_cell", "<table><tr><td><pre>a\n  \nb</pre></td></tr></table>"},
        TreeCase{"pre_in_quote", "<blockquote class=\"q\"><pre>a\n\nb</pre></blockquote>"},
        TreeCase{"pre_blank_first_line", "<div><pre>\n\na</pre></div>"},
        TreeCase{"textarea_in_div", "<div><textarea>a\n\nb</textarea></div>"},
        TreeCase{"tag_alone_on_first_line",
                 "<p>\n<a href=\"/a\" class=\"btn\">\nClick *me* [now]\n</a>\n</p>"},
        TreeCase{"spacer_paragraph", "<p><br></p><p>after</p>"},
        TreeCase{"comment_paragraph", "<p><!-- more --></p>"},
        TreeCase{"lone_image", "<p><img src=\"a.png\" width=\"300\"></p>"},
        TreeCase{"lone_iframe", "<p><iframe src=\"v\"></iframe></p>"},
        TreeCase{"comment_on_later_line", "<p>a\n<!-- c --> *b*</p>"},
        TreeCase{"heading_comment_on_later_line", "<h2>a\n<!-- c --> *b*</h2>"},
        TreeCase{"inline_attribute_blank_line",
                 "<p>a <span title=\"line1\n\nline3\">x</span> *b*</p>"},
        TreeCase{"inline_attribute_blank_line_with_blanks",
                 "<p>a <span title=\"1\n \t\n3\">x</span> b</p>"},
        TreeCase{"block_attribute_blank_line", "<div title=\"a\n\nb\">x</div>"},
        TreeCase{"cdata_holding_a_bracket", "<p>foo <![CDATA[>&<]]></p>"},
        TreeCase{"comment_holding_dashes", "<p>a <!-- x -- y --> b</p>"},
        TreeCase{"processing_instruction", "<p>a <?php echo 1; ?> b</p>"}),
    case_name);

class RefusesRepairs : public ::testing::TestWithParam<TreeCase> {};

// Where the parser drops or moves source text to repair the HTML and no block around it
// converts, the conversion fails, so the editor shows the HTML itself and nothing is lost.
TEST_P(RefusesRepairs, OfDroppedOrMovedText) {
  auto markdown = html_to_markdown(GetParam().html);
  // Streaming *markdown shows what was written if the conversion unexpectedly succeeds.
  ASSERT_FALSE(markdown.has_value()) << *markdown;
  EXPECT_EQ(markdown.error().message(), "Could not convert the HTML to Markdown");
}

// Each input makes the HTML parser drop or move text: an unfinished tag at the end, a </b>
// crossing a paragraph, text foster-parented out of a table, or an end tag whose name differs from
// the open element's.
INSTANTIATE_TEST_SUITE_P(
    Parser, RefusesRepairs,
    ::testing::Values(
        TreeCase{"unterminated_tag_at_end", "<div id=\"foo\"\n*hi*"},
        TreeCase{"formatting_misnested_across_a_paragraph", "<b>1<p>2</b>3</p>"},
        TreeCase{"text_moved_out_of_table", "<table><tr><td>x</td></tr>moved<p>y</p></table>"},
        TreeCase{"unknown_element_closed_by_another_name", "<dhv>\nbar\n</divuuu>\n*foo*"},
        TreeCase{"element_moved_before_a_table", "<table><dtable>x</dtable></table>"},
        TreeCase{"end_tag_of_another_name_taken_as_an_end",
                 "<prere><code>foo\n</co\xC3\xA9/pre>\n<hr>\n"}),
    case_name);

// Text outside any paragraph element that no Markdown reproduces (a comment CommonMark
// reads otherwise, a control character that only a reference keeps) has no element to
// stay HTML inside: the conversion fails rather than change it.
TEST(HtmlToMarkdownRepairs, RefusesBareTextMarkdownCannotHold) {
  // Each input fails bare but converts once wrapped in <p>, so the paragraph element is what lets
  // it stay HTML.
  for (std::string_view html : {"a <!-- x -- y --> b"sv, "a &#1; b"sv}) {
    EXPECT_FALSE(html_to_markdown(html).has_value()) << html;
    auto in_paragraph = html_to_markdown("<p>" + std::string(html) + "</p>");
    ASSERT_TRUE(in_paragraph.has_value()) << html;
    EXPECT_EQ(normalized_tree(markdown_to_html(*in_paragraph)),
              normalized_tree("<p>" + std::string(html) + "</p>"));
  }
}

// Inside the <p> CommonMark writes around a paragraph, a block element among its text
// would end the paragraph: such text outside any element refuses the conversion, while
// in a tight list item, written without <p>, it converts.
TEST(HtmlToMarkdownRepairs, RefusesParagraphTextHoldingABlock) {
  EXPECT_FALSE(html_to_markdown("a <span><p>b</p></span>").has_value());
  std::string item = "<ul><li>a <span><p>b</p></span></li></ul>";
  auto markdown = html_to_markdown(item);
  ASSERT_TRUE(markdown.has_value());
  EXPECT_EQ(normalized_tree(markdown_to_html(*markdown)), normalized_tree(item)) << *markdown;
}

TEST(HtmlToMarkdownRepairs, AcceptsWhatHtmlImpliesWithoutLoss) {
  // Each input relies on what HTML parsing does anyway: implied end tags, a stray </span>, the
  // line feed ignored right after <pre>. The sv literal keeps the NUL inside "a\0b", where a plain
  // char pointer would stop at it.
  for (std::string_view html : {"<p>a<p>b"sv, "<ul><li>a<li>b</ul>"sv, "<pre>\nx</pre>"sv, "a\0b"sv,
                                "<table><tr><td>x</table>"sv, "<p>x</span> y</p>"sv}) {
    EXPECT_TRUE(html_to_markdown(html).has_value()) << html;
  }
}

// A thousand unclosed divs nest a thousand deep, past the limit, and fail with the same message as
// a refused repair.
TEST(HtmlToMarkdownLimits, RefusesNestingPastTheLimit) {
  std::string deep;
  for (int i = 0; i < 1000; ++i) deep += "<div>";
  auto markdown = html_to_markdown(deep);
  ASSERT_FALSE(markdown.has_value());
  EXPECT_EQ(markdown.error().message(), "Could not convert the HTML to Markdown");
}

TEST(HtmlToMarkdownLimits, AcceptsLongFlatRunsOfSelfClosingTags) {
  std::string flat;
  // Implied end tags keep this flat: each <li> closes the open paragraph and the previous item, so
  // 60000 unclosed start tags never nest deep.
  for (int i = 0; i < 20000; ++i) flat += "<p>x<li>y<br>";
  EXPECT_TRUE(html_to_markdown(flat).has_value());
}

TEST(HtmlToMarkdownLimits, AcceptsNestingJustUnderTheLimit) {
  std::string html;
  // Sixty nested blockquotes stay under the limit; only the survival of the innermost text is then
  // checked.
  for (int i = 0; i < 60; ++i) html += "<blockquote>";
  html += "<p>deep</p>";
  auto markdown = html_to_markdown(html);
  ASSERT_TRUE(markdown.has_value());
  EXPECT_NE(markdown->find("deep"), std::string::npos);
}

TEST(HtmlToMarkdownBytes, ReplacesInvalidUtf8) {
  // The literal is split so the escape \xFF does not take the following b, itself a hex digit,
  // into the same escape.
  auto markdown = html_to_markdown(
      "<p>a\xFF"
      "b</p><div>\xC3</div>");
  ASSERT_TRUE(markdown.has_value());
  EXPECT_TRUE(utf8::is_valid(*markdown));
  // Each invalid byte, the lone 0xFF and the lead byte 0xC3 with nothing after it, becomes U+FFFD,
  // bytes EF BF BD, both in the paragraph and in the div kept as raw HTML.
  EXPECT_EQ(*markdown,
            "a\xEF\xBF\xBD"
            "b\n\n<div>\xEF\xBF\xBD</div>\n");
}

TEST(HtmlToMarkdownBytes, StaysValidAfterOverlongReferenceBesideNul) {
  // The length 7 keeps the NUL a literal-only constructor would stop at; 48 ones then make a
  // numeric reference far too large for any code point, and only the output's validity is checked.
  std::string html("<p>8\0&#", 7);
  html += std::string(48, '1') + "</p>";
  auto markdown = html_to_markdown(html);
  ASSERT_TRUE(markdown.has_value());
  EXPECT_TRUE(utf8::is_valid(*markdown));
}

}  // namespace
}  // namespace inkra::markup
