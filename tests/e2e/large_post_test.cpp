#include <gtest/gtest.h>

#include <string>

#include "e2e/program_fixture.h"
#include "support/record_builders.h"

namespace inkra::e2e {
namespace {

constexpr std::string_view CTRL_E = "\x05";
constexpr std::string_view CTRL_A = "\x01";
constexpr std::string_view ALT_END_OF_TEXT = "\x1b>";

// A post whose first line is 60,001 words (300 KB) long, followed by 200,000 short lines.
class LargePost : public ProgramTest {
 protected:
  LargePost() {
    start_signed_in();
    service.add_blog(test_support::make_blog("Alpha", "alpha"));
    api::Post post = test_support::make_post({.title = "Huge"});
    std::string content;
    for (int i = 0; i < 60'000; ++i) content += "word ";
    content += "end\n";
    for (int i = 0; i < 200'000; ++i) content += "ab\n";
    post.content = std::move(content);
    service.add_post("alpha", post);
  }
};

// Deep inside the long line the view shows the text around the cursor and the count
// follows each key; at the end of the text the last short line takes the keys.
TEST_F(LargePost, TheViewFollowsTheCursorDeepIntoALongLineAndTheCountEachKey) {
  auto session = start();
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->wait_for_text("Huge"));
  session->type(keys::ENTER);
  ASSERT_TRUE(session->wait_for_text("260001 words"));

  session->type(CTRL_E);
  session->type(" tail");
  ASSERT_TRUE(session->wait_for_text("260002 words"));
  EXPECT_TRUE(session->wait_for_text("word word end tail"));
  EXPECT_TRUE(session->wait_for_text("Ln 1, Col 300009"));

  session->type(keys::BACKSPACE);
  session->type(keys::BACKSPACE);
  session->type(keys::BACKSPACE);
  session->type(keys::BACKSPACE);
  session->type(keys::BACKSPACE);
  ASSERT_TRUE(session->wait_for_text("260001 words"));
  EXPECT_TRUE(session->wait_for_text("word word end"));

  session->type(ALT_END_OF_TEXT);
  EXPECT_TRUE(session->wait_for_text("Ln 200001, Col 3"));
  session->type("c d");
  EXPECT_TRUE(session->wait_for_text("260002 words"));
  // The view kept its columns until Home brings the line's start back into it.
  session->type(CTRL_A);
  EXPECT_TRUE(session->wait_for_text("Ln 200001, Col 1"));
  EXPECT_TRUE(session->wait_for_text("abc d"));
  session->type(keys::ESC);
  ASSERT_TRUE(session->wait_for_text("Huge"));
  session->settle();
  expect_clean_exit(*session);
}

}  // namespace
}  // namespace inkra::e2e
