/*
 * Checks service_text, which cleans text from the service for display and cuts it short. Control
 * characters and invalid bytes become U+FFFD. The text is kept until the glyph that takes both its
 * cell count and its character count past the limit. The property test compares the cut text with
 * utf8::printable of the whole text, under truncate_with_ellipsis and when drawn into a buffer.
 * The last test draws a whole screen to check that a blog name holding a line feed stays on one
 * row in each place it appears.
 */
#include "ui/service_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf8.h"
#include "support/buffer_assertions.h"
#include "support/record_builders.h"
#include "tui/buffer.h"
#include "ui/format.h"
#include "ui/screen_render.h"

namespace inkra::ui {
namespace {

using test::row_text;

// A line feed, ESC and U+0085 each become one U+FFFD. The stray bytes \xFF and \xC3 give one each.
// The printable rest of an escape sequence such as "[31m" stays.
TEST(ServiceText, ControlCharactersAndInvalidBytesShowAsReplacements) {
  EXPECT_EQ(service_text("a\nb", 10), "a\uFFFDb");
  EXPECT_EQ(service_text("\x1b[31m", 10), "\uFFFD[31m");
  EXPECT_EQ(service_text("\xFF\xC3 \u0085", 10), "\uFFFD\uFFFD \uFFFD");
  EXPECT_EQ(service_text("", 10), "");
}

TEST(ServiceText, EndsWithTheGlyphThatPassesBothTheCellsAndTheCharacters) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t visible;
    std::string shown;
  };
  const std::string family = "\U0001F469\u200D\U0001F469\u200D\U0001F467";
  // Glyphs are kept until both totals pass `visible`. For "世界世界世界" at 4, two glyphs already fill 4
  // cells, but only the fifth glyph passes 4 characters. For the family emoji at 5, two sequences
  // are 10 code points but only 4 cells, so a third sequence (6 cells) is needed.
  const std::vector<Case> cases = {
      {"ascii", "abcdefghij", 3, "abcd"},
      {"nothing visible", "abc", 0, "a"},
      {"short", "abc", 3, "abc"},
      {"wide characters pass the cells first", "世界世界世界", 4, "世界世界世"},
      {"marks pass the characters first", "e\u0301e\u0301e\u0301e\u0301", 2,
       "e\u0301e\u0301e\u0301"},
      {"emoji sequences whole", family + family + family + "x", 5, family + family + family},
  };
  for (const Case& c : cases) EXPECT_EQ(service_text(c.text, c.visible), c.shown) << c.name;
}

// What matters: a place cutting the text to `visible` characters, or drawing it in
// `visible` cells, shows exactly what it would with the whole text cleaned.
TEST(ServiceText, ShowsWhatTheWholeTextWould) {
  const std::vector<std::string> texts = {
      "Field Notes on terminals",
      "日本語のブログ、日本語のブログ",
      "a\u0301\u0302b\u0303c\u0304d\u0305e\u0306f\u0307g",
      "Family \U0001F469\u200D\U0001F469\u200D\U0001F467 and \U0001F1EB\U0001F1F7 end",
      "line\nfeed\r\n\ttab\x1b[31m\xFF\xFE",
      std::string(300, 'x'),
  };
  for (const std::string& text : texts) {
    // Widths 0 to 31 cut inside every text and also run past the end of the shorter ones, so both
    // cut and uncut results are compared.
    for (std::size_t visible = 0; visible < 32; ++visible) {
      SCOPED_TRACE(text + " in " + std::to_string(visible));
      const std::string cleaned = utf8::printable(text);
      const std::string shown = service_text(text, visible);
      // Both sides must cut to the same text, so the kept prefix must end late enough for
      // truncate_with_ellipsis to still find text beyond the limit whenever the whole text has
      // more.
      EXPECT_EQ(truncate_with_ellipsis(shown, visible), truncate_with_ellipsis(cleaned, visible));
      // A one-row buffer `visible` cells wide; the copy starts equal, so any difference comes from
      // the two drawn strings.
      tui::Buffer whole({0, 0, static_cast<std::uint16_t>(visible), 1});
      tui::Buffer part = whole;
      whole.set_string({0, 0}, cleaned, {}, 0xFFFF);
      part.set_string({0, 0}, shown, {}, 0xFFFF);
      EXPECT_TRUE(whole.cells() == part.cells());
    }
  }
}

// Every place that shows a blog's name keeps a line feed in it on the name's own row:
// the header, the post list's title and the blog selector.
TEST(ServiceText, EveryPlaceKeepsABlogNameOnItsRow) {
  state::App app = test::main_screen_app();
  // The first blog's name holds a line feed, and the selector is open so that all three places
  // draw the name.
  app.blogs = {test_support::make_blog("Travel\nNotes"), test_support::make_blog("Second")};
  app.posts.push_back(test_support::make_post({.title = "A post", .created_at = test::CREATED_ON}));
  app.show_blog_selector = true;
  const tui::Buffer screen = test::render_ui(app, 80, 40);
  struct Place {
    const char* name;
    std::uint16_t row;
    std::string text;
  };
  const Place places[] = {
      {"header", 2, "Travel\uFFFDNotes \u25BE  "},
      {"post list title", 9, "  Posts  Travel\uFFFDNotes  "},
      {"blog selector", 19, "\u2502\u25B8 Travel\uFFFDNotes  "},
  };
  // Counting the rows holding "Notes" shows that the name takes no extra row. A line feed drawn as
  // a break would put "Notes" on a row of its own and raise the count above three.
  std::size_t rows_with_the_name = 0;
  for (std::uint16_t y = 0; y < 40; ++y) {
    rows_with_the_name += row_text(screen, y).find("Notes") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(rows_with_the_name, std::size(places));
  for (const Place& place : places) {
    EXPECT_NE(row_text(screen, place.row).find(place.text), std::string::npos)
        << place.name << ": " << row_text(screen, place.row);
  }
}

}  // namespace
}  // namespace inkra::ui
