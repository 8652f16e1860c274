#include "app/slugify.h"

#include <gtest/gtest.h>

namespace inkra::app {
namespace {

TEST(Slugify, LowerCasesTurnsBlanksIntoHyphensAndDropsTheRest) {
  struct Case {
    const char* name;
    const char* slug;
  };
  const Case cases[] = {
      {"My First Blog", "my-first-blog"},
      {"  A  B ", "--a--b-"},
      {"Über Café!", "über-café"},
      {"a_b.c", "abc"},
      {"!!!", ""},
      {"", ""},
      {"Tab\there", "tabhere"},
      {"ΟΔΟΣ", "οδος"},    // final sigma
      {"İ", "i"},          // lowers to i and a combining dot, which is no letter
      {"Ⅻ ½ ٣", "ⅻ-½-٣"},  // letter, other and decimal numbers stay
      {"日本語 ブログ", "日本語-ブログ"},
      {"emoji 😀 gone", "emoji--gone"},
      {"a\xC2\xA0"
       "b",
       "ab"},  // no-break space is not a blank
  };
  for (const Case& c : cases) EXPECT_EQ(slugify(c.name), c.slug) << c.name;
}

}  // namespace
}  // namespace inkra::app
