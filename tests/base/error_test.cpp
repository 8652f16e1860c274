/*
 * Tests Error chains. context pushes a new outermost message, with_context and forward_error carry
 * an error through Result and Status, and render_chain turns a chain into text.
 */
#include "base/error.h"

#include <gtest/gtest.h>

namespace inkra {
namespace {

TEST(ErrorChain, ContextBecomesOutermostMessage) {
  Error e = Error("connection refused").context("Failed to send list posts request");
  EXPECT_EQ(e.message(), "Failed to send list posts request");
  EXPECT_EQ(e.chain(),
            (std::vector<std::string>{"Failed to send list posts request", "connection refused"}));
}

TEST(ErrorChain, WithContextLeavesSuccessAlone) {
  EXPECT_EQ(with_context<int>(7, "outer").value(), 7);
  // A failure gains exactly one link, the outer message over the inner one.
  Result<int> failed = with_context<int>(fail("inner"), "outer");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().chain().size(), 2u);
}

TEST(ErrorChain, ForwardedErrorKeepsItsWholeChainAcrossValueTypes) {
  Result<int> failed = fail("outer", Error("inner"));
  // The error moves from a Result<int> into a Status with both links kept.
  const Status forwarded = forward_error(failed);
  ASSERT_FALSE(forwarded);
  EXPECT_EQ(forwarded.error().chain(), (std::vector<std::string>{"outer", "inner"}));
}

TEST(ErrorChain, Renderings) {
  struct Case {
    std::vector<std::string> chain;  // outermost first
    std::string rendered;
  };
  // A single cause is indented four spaces. Two or more causes are numbered from 0, and each extra
  // line of a message lines up under the text after its number.
  const Case cases[] = {
      {{"boom"}, "boom\n"},
      {{"outer", "inner"}, "outer\n\nCaused by:\n    inner\n"},
      {{"outer", "two\nlines"}, "outer\n\nCaused by:\n    two\n    lines\n"},
      {{"a", "b", "c"}, "a\n\nCaused by:\n    0: b\n    1: c\n"},
      {{"a", "b", "c\nd"}, "a\n\nCaused by:\n    0: b\n    1: c\n       d\n"},
  };
  for (const Case& c : cases) {
    Error e(c.chain.back());
    // context adds an outermost message, so the chain is built from the innermost message outward.
    for (auto it = c.chain.rbegin() + 1; it != c.chain.rend(); ++it) e = std::move(e).context(*it);
    EXPECT_EQ(render_chain(e), c.rendered);
  }
}

}  // namespace
}  // namespace inkra
