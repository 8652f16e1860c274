#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "markup/html_to_markdown.h"
#include "markup/html_tree.h"
#include "markup/markdown_to_html.h"

namespace inkra::markup {
namespace {

using fixtures::normalized_tree;
using fixtures::visible_words;

struct Row {
  const char* name;
  std::string html;
  // For a row that Markdown can say more plainly than HTML, what its Markdown must not
  // hold (a raw tag, a blank line inside one raw block, a line feed as a reference).
  const char* not_in_markdown = nullptr;
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

// A post of 64 paragraphs, each holding a small inline icon drawn by a self-closed path.
std::string paragraphs_with_icons() {
  std::string html;
  for (int i = 0; i < 64; ++i) {
    html += "<p>Icon " + std::to_string(i) +
            " <svg width=\"8\" height=\"8\"><path d=\"M0 0h8v8z\"/></svg></p>\n";
  }
  return html;
}

// The tree of `html` with a paragraph added at its end, as the editor's save should make
// it (also where the HTML left an element open to its end).
std::string tree_with_paragraph_at_end(const std::string& html) {
  std::string tree = normalized_tree(html);
  return tree.insert(tree.rfind("</html>"), "<p>\"Added at the end.\"</p>");
}

// The bytes of a literal that holds NUL bytes.
template <std::size_t N>
std::string bytes(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

class SurvivesConversion : public ::testing::TestWithParam<Row> {};

// The HTML converts; its Markdown renders back to the same tree with the same words,
// converts again to the same Markdown, and takes a paragraph typed at its end without
// any other change.
TEST_P(SurvivesConversion, AndBack) {
  const Row& row = GetParam();
  auto markdown = html_to_markdown(row.html);
  ASSERT_TRUE(markdown.has_value()) << markdown.error().message();
  std::string back = markdown_to_html(*markdown);
  EXPECT_EQ(normalized_tree(back), normalized_tree(row.html)) << *markdown;
  EXPECT_EQ(visible_words(back), visible_words(row.html)) << *markdown;
  auto again = html_to_markdown(back);
  ASSERT_TRUE(again.has_value()) << again.error().message();
  EXPECT_EQ(*again, *markdown);
  std::string saved = markdown_to_html(*markdown + "\nAdded at the end.\n");
  EXPECT_EQ(normalized_tree(saved), tree_with_paragraph_at_end(row.html)) << *markdown;
  if (row.not_in_markdown != nullptr) {
    EXPECT_EQ(markdown->find(row.not_in_markdown), std::string::npos) << *markdown;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Html, SurvivesConversion,
    ::testing::Values(
        // A tight item's text starting with an inline element, and what follows it.
        Row{"item_starting_with_bold", "<ul><li><strong>Note:</strong> text</li></ul>", "<"},
        Row{"link_item_holding_a_list",
            "<ul><li><a href=\"/a\">Dune</a><ul><li>x</li></ul></li></ul>", "<"},
        Row{"list_typed_in_markdown",
            "<ul>\n<li><a href=\"/m.pdf\">Map</a>\n<ul>\n<li>north</li>\n</ul>\n</li>\n"
            "<li><code>make</code> first\n<pre><code>make -j2\n</code></pre>\n</li>\n"
            "<li><em>quoted</em>\n<blockquote>\n<p>q</p>\n</blockquote>\n</li>\n</ul>\n",
            "<"},
        Row{"items_starting_with_inline_elements",
            "<ul><li><code>x</code> y</li><li><em>e</em> f</li><li><b>b</b> c</li>"
            "<li><img src=\"i.png\" alt=\"i\"> d</li><li><kbd>K</kbd> e</li>"
            "<li><span class=\"s\">s</span> f</li><li><input type=\"checkbox\" disabled> "
            "task</li></ul>"},
        Row{"list_after_an_html_block_in_an_item",
            "<ul><li><span class=\"s\">\nx</span><ul><li>y</li></ul></li><li>z</li></ul>"},
        // Blanks before an item's first tag.
        Row{"blank_before_bold", "<ul>\n  <li> <strong>Note:</strong> keep this</li>\n</ul>",
            "<strong>"},
        Row{"line_feed_and_blanks_before_link",
            "<ul>\n  <li>\n    <a href=\"/a\">A</a> and more\n    <ul><li>b</li></ul>\n  "
            "</li>\n</ul>"},
        Row{"blanks_before_a_div", "<ul>\n  <li>  <div>\n  x</div>\n  </li>\n</ul>"},
        Row{"image_then_angle_bracket", "<ul><li><img src=\"x.png\"> &gt; z</li></ul>"},
        // White space in text after raw HTML.
        Row{"text_after_div", "<div>x</div>more <strong>text</strong> here"},
        Row{"line_feed_after_figure",
            "<figure><img src=\"a.jpg\"></figure>It was\n<em>freezing</em> outside"},
        Row{"text_after_table", "<table><tr><td>x</td></tr></table>a <b>b</b>\nc"},
        Row{"bare_item_beside_paragraph_items", "<ul><li><p>a</p></li><li>b</li></ul>"},
        // Comments, declarations and what the fuzzer met beside them.
        Row{"bogus_comment", "<!y`>"}, Row{"bogus_comment_in_text", "<p>a <!y`> b</p>"},
        Row{"list_without_items", "<p>a</p><ul>\n</ul>"},
        Row{"empty_nested_lists", "<ul><li><ul><li><ul><li></li></ul></li></ul></li></ul>"},
        Row{"five_nested_strong",
            "<p><strong><strong><strong><strong><strong>d</strong></strong></strong></strong>"
            "</strong></p>"},
        Row{"unclosed_comment_in_item", "<ul><li><p>a</p><!-- x</li></ul>"},
        Row{"unclosed_script_in_item", "<ul><li>a<script>x</li></ul>"},
        Row{"carriage_returns_beside_unknown_tag", "<x>\r>a>\r</x>\r<y>\rb</y>"},
        Row{"nul_bytes_in_tags",
            bytes("<a href=\"f\0oo\">\n*bar*\n</a><p><b title=\"\0\">x</b></p>")},
        Row{"attribute_name_no_tag_holds", "<p><img src=\"u\" alt=\"a=\"u\" b\" /> c</p>"},
        Row{"heading_ended_by_another_level", "<h1 class=\"t\">a<x class=\"y\">b</h3>\n<h4>c</h4>"},
        Row{"nul_in_a_part_kept_as_html",
            bytes("<p>a</p>\n<table><tr><td title=\"\0\">x</td></tr>moved</table>\n<p>b</p>")},
        Row{"nul_in_a_processing_instruction", bytes("<p>foo <?php \0 echo $a; ?></p>")},
        Row{"processing_instruction_left_open", "<?php\n- a \x03 b\n- "},
        Row{"preformatted_left_open_in_an_item", "<ul><li>a<pre></li></ul><p><b>b</b>,</p>"},
        Row{"self_closed_icons", paragraphs_with_icons()},
        Row{"misnested_formatting_before_a_paragraph",
            "<p><b>bold <i>both</b> italic</i></p>\n<p>next</p>"},
        // Readability: what plain CommonMark says as well.
        Row{"breaks_of_every_spelling", "<p>a<br>b<br/>c<BR>d</p>", "<"},
        Row{"emphasis_beside_letters", "<p>これは<em>重要</em>です, <em>мир</em>и</p>", "<"},
        Row{"backslash_before_letters", "<p>C:\\Users and \\frac{1}{2}</p>", "\\\\"},
        Row{"pretty_printed_table",
            "<table>\n  <thead>\n    <tr><th>Plan</th><th>Price</th></tr>\n  </thead>\n"
            "  <tbody>\n    <tr><td>Free</td><td>$0</td></tr>\n    "
            "<tr><td>Pro</td><td>$5</td></tr>\n"
            "  </tbody>\n</table>",
            "\n\n"},
        Row{"definition_list", "<dl>\n  <dt>Term</dt>\n  <dd>Meaning</dd>\n</dl>", "\n\n"},
        Row{"highlighted_code_in_wrapper",
            "<div class=\"highlight\"><pre><span class=\"k\">def</span> f():\n\n\n\n"
            "    <span class=\"k\">pass</span></pre></div>",
            "&#10;"}),
    [](const ::testing::TestParamInfo<Row>& row_info) { return std::string(row_info.param.name); });

}  // namespace
}  // namespace inkra::markup
