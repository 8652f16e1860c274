/*
 * Tests how a post goes into the editor and back to the service. open_post_in_editor turns the
 * content into editor lines, as Markdown when it is HTML the converter reads and as raw text
 * otherwise, then fills the form fields and resets the editor state. save_post converts the lines
 * back and creates or updates the post on the selected blog. opened_body remembers what was
 * opened, so an untouched text sends the stored content unchanged and an edited raw-HTML post
 * keeps every line nobody touched.
 */
#include "app/post_editing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/flow_fixture.h"
#include "app/loaders.h"
#include "app/make_app.h"
#include "support/record_builders.h"
#include "support/refused_html.h"

namespace inkra::app {
namespace {

using namespace fixtures;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using tui::KeyKind;

// The slug equals the title, and nullopt gives a post with no content at all.
api::Post post_with_content(std::optional<std::string> content) {
  api::Post post = test_support::make_post({.title = "Notes", .slug = "Notes"});
  post.content = std::move(content);
  return post;
}

TEST(OpenPost, ContentBecomesEditorLines) {
  struct Case {
    const char* name;
    std::optional<std::string> content;
    std::vector<std::string> lines;
  };
  // 200 nested divs are deep enough that conversion gives up, so the editor shows the HTML as one
  // raw line.
  std::string deep_html;
  for (int i = 0; i < 200; ++i) deep_html += "<div>";
  deep_html += "x";
  // Absent and empty content both give one empty line. LF or CR LF ends a line and a final line
  // end adds none, so "a\n\n" gives "a" and one empty line. A CR is removed only directly before
  // an LF, so "a\r\r\n" keeps one CR, and text without markup is not unescaped.
  const Case cases[] = {
      {"absent", std::nullopt, {""}},
      {"empty", "", {""}},
      {"plain words stay as written", "plain words &amp; more", {"plain words &amp; more"}},
      {"CR LF ends a line", "a\r\nb\n", {"a", "b"}},
      {"CR LF at the very end", "a\r\n", {"a"}},
      {"final feed adds no line", "a\n\n", {"a", ""}},
      {"lone CR stays", "a\rb", {"a\rb"}},
      {"only CR before LF goes", "a\r\r\n", {"a\r"}},
      {"blanks and tabs kept", "\tx  \n  y", {"\tx  ", "  y"}},
      {"one feed", "\n", {""}},
      {"HTML becomes Markdown",
       "<h2>Title</h2>\n<p>Hello <em>world</em></p>",
       {"## Title", "", "Hello *world*"}},
      {"HTML too deep is edited as it is", deep_html, {deep_html}},
  };
  for (const Case& c : cases) {
    state::App app = make_app();
    open_post_in_editor(app, post_with_content(c.content));
    EXPECT_EQ(app.text_area.lines(), c.lines) << c.name;
  }
}

TEST(OpenPost, FillsTheFieldsAndResetsTheEditorState) {
  state::App app = make_app();
  app.screen = state::Screen::Main;
  app.modified = true;
  app.show_post_info = true;
  app.post_field = 3;
  app.show_search = true;
  app.search_query = "kept";
  app.confirm = state::ConfirmAction{};
  // The old text area carries a search pattern and a moved cursor, so the checks below show it was
  // replaced rather than reused.
  app.text_area = textarea::TextArea({"old x"}, editor_text_area_options());
  ASSERT_TRUE(app.text_area.set_search_pattern("x"));
  app.text_area.input({.code = tui::KeyCode::of(KeyKind::End)});

  api::Post post = post_with_content("body x");
  // An absent excerpt becomes an empty field, and tag names are joined with ", ".
  post.excerpt = std::nullopt;
  post.tags = {{1, "a", "a"}, {2, "b", "b"}};
  open_post_in_editor(app, post);

  EXPECT_EQ(app.post_title, "Notes");
  EXPECT_EQ(app.post_slug, "Notes");
  EXPECT_EQ(app.post_excerpt, "");
  EXPECT_EQ(app.post_tags, "a, b");
  EXPECT_EQ(app.current_post, post);
  EXPECT_EQ(app.screen, state::Screen::Editor);
  EXPECT_FALSE(app.modified);
  EXPECT_FALSE(app.show_post_info);
  EXPECT_EQ(app.post_field, 0u);
  // The text area is new: cursor at the start, no pattern, nothing to undo.
  EXPECT_EQ(app.text_area.cursor(), (textarea::Cursor{0, 0}));
  EXPECT_FALSE(app.text_area.search_forward());
  // Control-u is sent and the text stays "body x", so the new area holds no history from the old
  // one.
  app.text_area.input(
      {.code = tui::KeyCode::character(U'u'), .modifiers = tui::Modifiers::Control});
  EXPECT_THAT(app.text_area.lines(), ElementsAre("body x"));
  EXPECT_EQ(app.text_area.options().search_match_style,
            editor_text_area_options().search_match_style);
  // What opening does not own stays.
  EXPECT_TRUE(app.show_search);
  EXPECT_EQ(app.search_query, "kept");
  EXPECT_TRUE(app.confirm);
}

// A post of many megabytes is held once: the editor's copy of the selected post and what
// it was opened with share the list's content.
TEST(OpenPost, TheSelectedPostsContentIsSharedNotCopied) {
  state::App app = make_app();
  app.posts = {post_with_content("first"), post_with_content("second line\nand more")};
  app.selected_post = 1;
  open_selected_post(app);
  ASSERT_TRUE(app.current_post && app.current_post->content && app.opened_body);
  // The address checks show sharing: the listed post, current_post and opened_body all point at
  // the same content string.
  const std::string* listed = &*app.posts[1].content;
  EXPECT_EQ(&*app.current_post->content, listed);
  EXPECT_EQ(&*app.opened_body->content, listed);
  EXPECT_THAT(app.text_area.lines(), ElementsAre("second line", "and more"));
}

TEST(OpenPost, NothingStartsAnEmptyNewPost) {
  state::App app = make_app();
  open_post_in_editor(app, post_with_content("text"));
  app.modified = true;
  // Opening nullopt after a real post clears every field and the modified mark, and leaves no
  // current_post.
  open_post_in_editor(app, std::nullopt);
  EXPECT_EQ(app.post_title, "");
  EXPECT_EQ(app.post_slug, "");
  EXPECT_EQ(app.post_excerpt, "");
  EXPECT_EQ(app.post_tags, "");
  EXPECT_THAT(app.text_area.lines(), ElementsAre(""));
  EXPECT_FALSE(app.current_post);
  EXPECT_FALSE(app.modified);
  EXPECT_EQ(app.screen, state::Screen::Editor);
}

TEST(SplitTags, PiecesAreTrimmedAndEmptyOnesDropped) {
  struct Case {
    std::string text;
    std::vector<std::string> tags;
  };
  // Text splits at commas, and each piece is trimmed of ASCII and Unicode blanks. Empty pieces are
  // dropped, while duplicates, order, inner blanks and accented letters stay.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {", a , b ,, a ,", {"a", "b", "a"}},
      {" \t\n ", {}},
      {"\u00A0x\u3000,\u2028y\u205F", {"x", "y"}},
      {"two words , x", {"two words", "x"}},
      {"caf\u00E9,\u00E9t\u00E9", {"caf\u00E9", "\u00E9t\u00E9"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_tags(c.text), c.tags) << c.text;
}

// The editor of a signed-in record on blog "alpha".
class SavePost : public ::testing::Test {
 protected:
  SavePost() {
    world.add_blog("alpha");
    // load_blogs makes alpha blog 0, the one that each save here posts to.
    load_blogs(world.app);
    world.service.clear_requests();
  }

  state::App& app() { return world.app; }
  // Replaces the editor's text with a new area that uses the editor's own options.
  void set_text(std::vector<std::string> lines) {
    app().text_area = textarea::TextArea(std::move(lines), editor_text_area_options());
  }
  std::string last_body() const { return world.service.last_request().body; }

  SignedIn world;
};

TEST_F(SavePost, AnEmptyNewPostSendsTheFullCreateBody) {
  open_post_in_editor(app(), std::nullopt);
  app().modified = true;
  save_post(app());
  EXPECT_THAT(world.requests(), ElementsAre("POST /api/v1/blogs/alpha/posts"));
  // A create sends title, slug, content, draft status and an empty tag list even when all of them
  // are empty, and it leaves out the excerpt.
  EXPECT_EQ(last_body(), R"({"title":"","slug":"","content":"","status":"draft","tags":[]})");
  // The service refuses a post without a title; the editor keeps everything.
  EXPECT_FALSE(app().current_post);
  EXPECT_TRUE(app().modified);
}

TEST_F(SavePost, FirstSaveCreatesSecondUpdatesTheCreatedPost) {
  open_post_in_editor(app(), std::nullopt);
  app().post_title = "Hello";
  app().post_slug = "hello";
  app().post_excerpt = "Short";
  app().post_tags = "news, , tech";
  set_text({"Hello *world*"});
  app().modified = true;

  // The first save creates the post: the Markdown becomes HTML and "news, , tech" loses its empty
  // piece. current_post then holds the created post, and modified is cleared.
  save_post(app());
  EXPECT_EQ(
      last_body(),
      R"({"title":"Hello","slug":"hello","excerpt":"Short",)"
      R"("content":"<p>Hello <em>world</em></p>\n","status":"draft","tags":["news","tech"]})");
  ASSERT_TRUE(app().current_post);
  const std::uint64_t id = app().current_post->id;
  EXPECT_EQ(app().current_post->title, "Hello");
  EXPECT_FALSE(app().modified);

  app().post_excerpt.clear();
  set_text({"", ""});
  save_post(app());
  EXPECT_THAT(world.requests(), ElementsAre("POST /api/v1/blogs/alpha/posts",
                                            "PUT /api/v1/blogs/alpha/posts/" + std::to_string(id)));
  // An update sends an emptied excerpt and never a status; blank lines are no content.
  EXPECT_EQ(last_body(), R"({"title":"Hello","slug":"hello","excerpt":"","content":"",)"
                         R"("tags":["news","tech"]})");
  // A single stored post shows that the second save updated the post rather than creating another.
  EXPECT_EQ(world.service.posts("alpha").size(), 1u);
  EXPECT_EQ(world.service.posts("alpha")[0].excerpt, "");
}

TEST_F(SavePost, MarkdownIsPlainCommonMark) {
  struct Case {
    std::vector<std::string> lines;
    std::string content;
  };
  // Tables, strikethrough and task lists come out as plain paragraphs or list items, and inline
  // raw HTML passes through.
  const Case cases[] = {
      {{"| a | b |", "|---|---|"}, R"(<p>| a | b |\n|---|---|</p>\n)"},
      {{"~~struck~~"}, R"(<p>~~struck~~</p>\n)"},
      {{"- [ ] task"}, R"(<ul>\n<li>[ ] task</li>\n</ul>\n)"},
      {{"<span>raw</span>"}, R"(<p><span>raw</span></p>\n)"},
  };
  open_post_in_editor(app(), std::nullopt);
  // A title lets the first round's create be accepted, and later rounds then update the created
  // post.
  app().post_title = "T";
  for (const Case& c : cases) {
    set_text(c.lines);
    save_post(app());
    EXPECT_THAT(last_body(), HasSubstr(R"("content":")" + c.content + R"(")")) << c.lines[0];
  }
}

TEST_F(SavePost, TagNamesWithACommaComeBackAsTwoTags) {
  api::Post post = world.add_post("alpha", "Tagged", "draft", {{7, "a,b", "a-b"}});
  open_post_in_editor(app(), post);
  // The tag name holds a comma, so the tags text reads "a,b" and the save splits it into two tags.
  EXPECT_EQ(app().post_tags, "a,b");
  save_post(app());
  EXPECT_THAT(last_body(), HasSubstr(R"("tags":["a","b"])"));
}

TEST_F(SavePost, AFailedUpdateKeepsThePostAndTheModifiedMark) {
  const api::Post post = world.add_post("alpha", "Kept");
  open_post_in_editor(app(), post);
  app().post_title = "Changed";
  app().modified = true;
  world.service.script_next({.status = 500, .body = "down"});
  save_post(app());
  // A 500 on the update leaves current_post equal to the opened post and keeps both the modified
  // mark and the edited title.
  EXPECT_EQ(app().current_post, post);
  EXPECT_TRUE(app().modified);
  EXPECT_EQ(app().post_title, "Changed");
}

// The content as the service stores it, and what the writer does before pressing F2.
struct UntouchedCase {
  const char* name;
  std::string content;
  // Whether the lines are replaced with fresh Markdown before saving.
  bool edit_text;
};

// A save whose text still reads exactly as opened sends the post's own content, whatever
// else changed; an edited text is converted afresh.
TEST_F(SavePost, AnUntouchedTextSendsTheContentAsItCame) {
  const UntouchedCase cases[] = {
      {"HTML that converts back otherwise", "<p class=\"lead\">Hi</p><div>\n<p>a</p>\n</div>",
       false},
      {"HTML the converter refuses", "<!DOCTYPE html><p>x</p>", false},
      {"text without markup, CR LF kept", "plain\r\nwords\n", false},
      {"empty content", "", false},
      {"edited text", "<p class=\"lead\">Hi</p>", true},
  };
  for (const UntouchedCase& c : cases) {
    SCOPED_TRACE(c.name);
    api::Post post = test_support::make_post({.title = "Old title", .slug = "Old title"});
    post.content = c.content;
    // add_post returns the post as stored, so each save here is a PUT.
    open_post_in_editor(app(), world.service.add_post("alpha", post));
    // A changed title must not cause an untouched text to be converted.
    app().post_title = "New title";
    if (c.edit_text) set_text({"Fresh *text*"});
    save_post(app());
    // Untouched cases expect the content byte for byte. That includes HTML the converter would
    // rewrite or refuses, and CR LF line ends.
    const std::string expected = c.edit_text ? "<p>Fresh <em>text</em></p>\n" : c.content;
    EXPECT_EQ(world.service.last_request().method, "PUT");
    EXPECT_EQ(world.service.posts("alpha").back().content, expected);
    EXPECT_EQ(world.service.posts("alpha").back().title, "New title");
  }
}

// The content opened stays the one sent back after the post was saved and reloaded, and
// a text edited and then restored counts as untouched.
TEST_F(SavePost, TheOpenedContentOutlivesSavesAndReloads) {
  const std::string content = "<p class=\"lead\">Hi</p><p>there</p>";
  api::Post post = test_support::make_post({.title = "T", .slug = "T"});
  post.content = content;
  open_post_in_editor(app(), world.service.add_post("alpha", post));
  // The lines as opened, kept so the text can be restored after an edit.
  const std::vector<std::string> opened = app().text_area.lines();

  set_text({"Changed"});
  save_post(app());
  EXPECT_EQ(world.service.posts("alpha").back().content, "<p>Changed</p>\n");
  // refetch_current_post reloads the saved post. opened_body has to survive both the save and this
  // reload for the restored text to count as untouched.
  refetch_current_post(app(), app().current_post->id);
  set_text(opened);
  app().post_tags = "news";
  save_post(app());
  EXPECT_EQ(world.service.posts("alpha").back().content, content);
  app().post_title = "Again";
  // A further save with only the title changed still sends the opened content.
  save_post(app());
  EXPECT_EQ(world.service.posts("alpha").back().content, content);
}

// The post's text with `line` in place of its first line that reads `old`.
std::string with_line(std::string_view text, std::string_view old, std::string_view line) {
  std::string out(text);
  // old must occur in text; otherwise find returns npos and replace throws std::out_of_range.
  out.replace(out.find(old), old.size(), line);
  return out;
}

// What the writer does to the editor's lines of a post, and the content the save sends.
struct HtmlEditCase {
  const char* name;
  std::string content;
  // Receives a copy of the editor's lines and edits it in place.
  std::function<void(std::vector<std::string>&)> edit;
  std::string saved;
};

// A post shown as its HTML goes back as that HTML with the writer's change in it and
// nothing else changed: what they type between blocks is Markdown, what they change
// inside an element stays as they typed it.
TEST_F(SavePost, AnEditedRefusedPostKeepsEverythingTheWriterDidNotTouch) {
  // The converter refuses REFUSED_HTML, so it opens as raw lines, which the ASSERT below checks.
  // The line indexes in the edits follow its layout.
  const std::string refused(test_support::REFUSED_HTML);
  std::string deep;
  for (int i = 0; i < 100; ++i) deep += "<div>";
  const std::string two_blocks = refused + "\n" + refused;
  // Markdown added after or between blocks is converted. A line changed, deleted or typed inside a
  // block, changed bare text between blocks, and everything in too-deep HTML are kept as typed,
  // and CR LF line ends are kept.
  const HtmlEditCase cases[] = {
      {"a paragraph added at the end", refused,
       [](auto& lines) {
         lines.push_back("");
         lines.push_back("New *paragraph*");
       },
       refused + "\n<p>New <em>paragraph</em></p>"},
      {"a line inside the block changed", refused,
       [](auto& lines) { lines[3] = "1999. A finer year</p>"; },
       with_line(refused, "A fine year", "A finer year")},
      {"a line inside the block deleted", refused,
       [](auto& lines) { lines.erase(lines.begin() + 2); },
       with_line(refused, "* not a list\n", "")},
      {"a line typed inside the block", refused,
       [](auto& lines) { lines.insert(lines.begin() + 5, "* typed as HTML"); },
       with_line(refused, "    <p>", "* typed as HTML\n    <p>")},
      {"Markdown typed between two blocks", two_blocks,
       [](auto& lines) { lines.insert(lines.begin() + 8, "## Between"); },
       refused + "\n<h2>Between</h2>\n" + refused},
      {"bare text between blocks changed", refused + "\nbare *text*\n" + refused,
       [](auto& lines) { lines[8] = "changed *text*"; }, refused + "\nchanged *text*\n" + refused},
      {"a block's line edited in place", two_blocks,
       [](auto& lines) { lines[0] = "<div class=\"lead\">"; },
       with_line(two_blocks, "<div class=\"post\">", "<div class=\"lead\">")},
      {"CR LF line ends kept",
       "<div>\r\n<p>a\r\nb</p>\r\n<table><tr><td>x</td></tr>moved</table>\r\n</div>\r\n",
       [](auto& lines) { lines[2] = "c</p>"; },
       "<div>\r\n<p>a\r\nc</p>\r\n<table><tr><td>x</td></tr>moved</table>\r\n</div>\r\n"},
      {"HTML too deep to read takes everything as typed", deep,
       [](auto& lines) { lines.push_back("*x*"); }, deep + "\n*x*"},
  };
  for (const HtmlEditCase& c : cases) {
    SCOPED_TRACE(c.name);
    api::Post post = test_support::make_post({.title = "T", .slug = "T"});
    post.content = c.content;
    open_post_in_editor(app(), world.service.add_post("alpha", post));
    std::vector<std::string> lines = app().text_area.lines();
    // markdown being false means the editor shows the stored HTML rather than converted Markdown.
    ASSERT_FALSE(app().opened_body->markdown) << "converted";
    c.edit(lines);
    set_text(lines);
    save_post(app());
    EXPECT_EQ(world.service.posts("alpha").back().content, c.saved);
  }
}

TEST_F(SavePost, WithoutAClientOrSelectedBlogNothingIsSent) {
  open_post_in_editor(app(), std::nullopt);
  app().post_title = "T";
  app().modified = true;
  // Blog index 1 does not exist with only alpha loaded, so this save sends nothing; the next save
  // has a blog but no client.
  app().selected_blog = 1;
  save_post(app());
  app().selected_blog = 0;
  app().client.reset();
  save_post(app());
  EXPECT_THAT(world.requests(), IsEmpty());
  // A save that sent nothing keeps the modified mark and leaves current_post empty.
  EXPECT_TRUE(app().modified);
  EXPECT_FALSE(app().current_post);
}

}  // namespace
}  // namespace inkra::app
