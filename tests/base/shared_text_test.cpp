#include "base/shared_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace inkra {
namespace {

// Records compare by what they hold, so a copy, a read of the same answer and a text
// equal by its characters are all equal; an absent text equals only an absent one.
TEST(SharedText, EqualByCharactersAndPresence) {
  struct Case {
    const char* name;
    SharedText a, b;
    bool equal;
  };
  const SharedText held("body");
  const Case cases[] = {
      {"a copy", held, held, true},
      {"the same characters apart", SharedText("body"), SharedText(std::string("body")), true},
      {"other characters", SharedText("body"), SharedText("bod"), false},
      {"both absent", std::nullopt, SharedText(std::optional<std::string>()), true},
      {"absent and empty", std::nullopt, SharedText(""), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.b == c.a, c.equal);
  }
}

TEST(SharedText, CopiesReadTheOneText) {
  const SharedText text(std::string(1000, 'x'));
  const SharedText copy = text;
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(&*copy, &*text);
  EXPECT_EQ(copy->size(), 1000u);
  EXPECT_EQ(SharedText().value_or("none"), "none");
  EXPECT_EQ(text.value_or("none"), std::string(1000, 'x'));
}

}  // namespace
}  // namespace inkra
