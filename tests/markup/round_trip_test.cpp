#include "markup/round_trip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "markup/html_to_markdown.h"
#include "markup/markdown_to_html.h"
#include "markup/post_corpus.h"
#include "markup/commonmark_examples.h"

namespace inkra::markup::testing {
namespace {

// The exact round trips reached; a change that loses any of them fails here.
constexpr int MIN_EXACT_EXAMPLES = 644;

const std::string EXAMPLES_PATH = INKRA_TESTDATA_DIR "/commonmark/spec_examples.json";

std::vector<CommonMarkExample> examples_or_skip() {
  if (!std::filesystem::exists(EXAMPLES_PATH)) return {};
  auto examples = load_commonmark_examples(EXAMPLES_PATH);
  return examples ? *examples : std::vector<CommonMarkExample>{};
}

TEST(CommonMarkExamples, RoundTripThroughMarkdown) {
  auto examples = examples_or_skip();
  if (examples.empty()) GTEST_SKIP() << "test data missing: " << INKRA_TESTDATA_DIR;
  int exact = 0;
  int same_tree = 0;
  int lost = 0;
  for (const CommonMarkExample& example : examples) {
    switch (round_trip(example.markdown)) {
      case Survival::Exact:
        ++exact;
        break;
      case Survival::SameTree:
        ++same_tree;
        break;
      case Survival::Lost:
        ++lost;
        break;
    }
  }
  std::cout << "CommonMark examples: " << exact << " kept exactly, " << same_tree << " as trees, "
            << lost << " lost, of " << examples.size() << "\n";
  EXPECT_EQ(examples.size(), 655u);
  EXPECT_GE(exact, MIN_EXACT_EXAMPLES);
}

// Lists the examples that do not come back byte for byte, for diagnosis; the conversion
// itself must succeed on every one of them.
TEST(CommonMarkExamples, ListNotKeptExactly) {
  auto examples = examples_or_skip();
  if (examples.empty()) GTEST_SKIP() << "test data missing: " << INKRA_TESTDATA_DIR;
  std::string as_trees;
  std::string lost;
  for (const CommonMarkExample& example : examples) {
    EXPECT_TRUE(html_to_markdown(markdown_to_html(example.markdown)).has_value())
        << "example " << example.number;
    switch (round_trip(example.markdown)) {
      case Survival::Exact:
        break;
      case Survival::SameTree:
        as_trees += " " + std::to_string(example.number);
        break;
      case Survival::Lost:
        lost += " " + std::to_string(example.number);
        break;
    }
  }
  std::cout << "kept as trees:" << as_trees << "\nlost:" << lost << "\n";
}

TEST(SamplePosts, RoundTripExactly) {
  for (const SamplePost& post : sample_posts()) {
    SCOPED_TRACE(post.name);
    std::string html = markdown_to_html(post.markdown);
    auto markdown = html_to_markdown(html);
    ASSERT_TRUE(markdown.has_value());
    EXPECT_EQ(markdown_to_html(*markdown), html) << *markdown;
  }
}

}  // namespace
}  // namespace inkra::markup::testing
