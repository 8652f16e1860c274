#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "markup/html_to_markdown.h"
#include "markup/html_tree.h"
#include "markup/markdown_to_html.h"

namespace inkra::markup {
namespace {

using fixtures::normalized_tree;

// A post holding a top-level block the converter cannot take, and the Markdown it opens
// as: the rest as Markdown, that block as the HTML the source wrote. No Markdown means
// the post is refused whole, and the editor shows it as HTML.
struct PartCase {
  const char* name;
  std::string_view html;
  const char* markdown;
};

TEST(RefusedParts, OnlyTheBlockTheConverterRefusesStaysHtml) {
  const PartCase cases[] = {
      {"doctype", "<!DOCTYPE html><p>x</p>", "<!DOCTYPE html>\n\nx\n"},
      {"stray end tag", "<p>a</p></div>\n<p>b</p>", "a\n\n</div>\n\nb\n"},
      {"body attributes merged", "<p>x</p><body class=\"dark\"><p>y</p>",
       "x\n\n<body class=\"dark\">\n\ny\n"},
      {"a whole page pasted",
       "<html><head><title>T</title></head><body>\n<h2>Hi</h2>\n<p>a</p>\n</body></html>",
       "<html><head>\n\n<title>T</title>\n\n</head><body>\n\n## Hi\n\na\n\n</body></html>\n"},
      {"text the parser moves out of a table",
       "<p>intro</p>\n<table><tr><td>a</td></tr>moved<tr><td>b</td></tr></table>\n<p>outro</p>",
       "intro\n\n<table><tr><td>a</td></tr>moved<tr><td>b</td></tr></table>\n\noutro\n"},
      {"row tags outside a table", "<p>a</p>\n<tr>\n<td>\nHi\n</td>\n<p>b</p>",
       "a\n\n<tr>\n<td>\nHi\n</td>\n\nb\n"},
      {"text moved before a table", "<p>a<table><tr>moved</tr></table></p>",
       "a\n\n<table><tr>moved</tr></table>\n\n</p>\n"},
      {"text moved before an empty paragraph", "<p>a<table><tr>moved</p><tr></table>",
       "a\n\n<table><tr>moved</p><tr></table>\n"},
      // Converted apart, the two lists would take one marker and merge into one.
      {"blocks converted together", "<ul><li>a</li></ul>\n<ul><li>b</li></ul></div>\n<p>c</p>",
       "- a\n\n* b\n\n</div>\n\nc\n"},
      {"bare text has no element to stay HTML in", "</div>\n*foo*", nullptr},
      {"a blank line ends the kept block before its end",
       "<p>a</p>\n<table><tr><td>x</td></tr>moved\n\nmore<tr><td>y</td></tr></table>", nullptr},
      {"nothing but refused blocks", "<table><tr><td>x</td></tr>moved<p>y</p></table>", nullptr},
  };
  for (const PartCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto markdown = html_to_markdown(c.html);
    if (c.markdown == nullptr) {
      EXPECT_FALSE(markdown.has_value()) << *markdown;
      continue;
    }
    if (!markdown) {
      ADD_FAILURE() << markdown.error().message();
      continue;
    }
    EXPECT_EQ(*markdown, c.markdown);
    EXPECT_EQ(normalized_tree(markdown_to_html(*markdown)), normalized_tree(c.html));
  }
}

}  // namespace
}  // namespace inkra::markup
