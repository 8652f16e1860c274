#include "markup/round_trip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "markup/commonmark_examples.h"
#include "markup/html_to_markdown.h"
#include "markup/html_tree.h"
#include "markup/markdown_to_html.h"
#include "markup/post_corpus.h"

namespace inkra::markup::fixtures {
namespace {

// The exact round trips reached; a change that loses any of them fails here.
constexpr int MIN_EXACT_EXAMPLES = 644;
// The examples that, edited at their end and saved, come back as they came plus the new
// paragraph, byte for byte.
constexpr int MIN_EXACT_AFTER_EDIT = 644;

const std::string EXAMPLES_FOLDER = INKRA_TESTDATA_DIR "/commonmark";
const std::string EXAMPLES_PATH = EXAMPLES_FOLDER + "/spec_examples.json";

// The examples, or nothing when the test data folder is absent (the caller skips then).
// A folder holding no readable examples file is a broken checkout: that fails.
std::optional<std::vector<CommonMarkExample>> examples_unless_absent() {
  if (!std::filesystem::exists(EXAMPLES_FOLDER)) return std::nullopt;
  auto examples = load_commonmark_examples(EXAMPLES_PATH);
  if (!examples) {
    ADD_FAILURE() << "cannot read the examples file " << EXAMPLES_PATH;
    return std::vector<CommonMarkExample>{};
  }
  return examples;
}

// Every example of each outcome, by number.
std::map<Survival, std::vector<int>> outcomes(const std::vector<CommonMarkExample>& examples) {
  std::map<Survival, std::vector<int>> out;
  for (const CommonMarkExample& example : examples) {
    out[round_trip(example.markdown)].push_back(example.number);
  }
  return out;
}

std::string numbers(const std::vector<int>& list) {
  std::string out;
  for (int number : list) out += " " + std::to_string(number);
  return out;
}

// Each example comes back byte for byte, as the same tree, or is refused so that the
// editor shows its HTML as it is; none loses anything.
TEST(CommonMarkExamples, RoundTripThroughMarkdown) {
  auto examples = examples_unless_absent();
  if (!examples) GTEST_SKIP() << "test data missing: " << EXAMPLES_FOLDER;
  auto by_outcome = outcomes(*examples);
  std::cout << "CommonMark examples: " << by_outcome[Survival::Exact].size() << " kept exactly, "
            << by_outcome[Survival::SameTree].size() << " as trees, "
            << by_outcome[Survival::Refused].size() << " refused, "
            << by_outcome[Survival::Lost].size() << " lost, of " << examples->size() << "\n"
            << "kept as trees:" << numbers(by_outcome[Survival::SameTree])
            << "\nrefused:" << numbers(by_outcome[Survival::Refused]) << "\n";
  EXPECT_EQ(examples->size(), 655u);
  EXPECT_GE(by_outcome[Survival::Exact].size(), static_cast<std::size_t>(MIN_EXACT_EXAMPLES));
  EXPECT_THAT(by_outcome[Survival::Lost], ::testing::IsEmpty());
}

// Typed at the end and saved, each converted example is its HTML plus the paragraph:
// byte for byte nearly always, and never with a character of its text lost.
TEST(CommonMarkExamples, SurviveAnEditAtTheirEnd) {
  auto examples = examples_unless_absent();
  if (!examples) GTEST_SKIP() << "test data missing: " << EXAMPLES_FOLDER;
  std::vector<int> exact;
  for (const CommonMarkExample& example : *examples) {
    std::string html = markdown_to_html(example.markdown);
    auto markdown = html_to_markdown(html);
    if (!markdown) continue;
    std::string saved = markdown_to_html(edited_at_end(*markdown));
    std::string added = "<p>" + std::string(ADDED_PARAGRAPH) + "</p>\n";
    if (saved == html + added) exact.push_back(example.number);
    EXPECT_TRUE(
        holds_in_order(text_characters(html) + text_characters(added), text_characters(saved)))
        << example.number << ": " << saved;
  }
  std::cout << "CommonMark examples edited at their end: " << exact.size() << " exact\n";
  EXPECT_GE(exact.size(), static_cast<std::size_t>(MIN_EXACT_AFTER_EDIT));
}

// The converter's Markdown is its own fixed point: the HTML it renders converts back to
// the same Markdown.
void expect_fixed_point(std::string_view html, const std::string& label) {
  auto markdown = html_to_markdown(html);
  if (!markdown) return;
  auto again = html_to_markdown(markdown_to_html(*markdown));
  ASSERT_TRUE(again.has_value()) << label;
  EXPECT_EQ(*again, *markdown) << label;
}

TEST(CommonMarkExamples, ConvertToTheConvertersFixedPoint) {
  auto examples = examples_unless_absent();
  if (!examples) GTEST_SKIP() << "test data missing: " << EXAMPLES_FOLDER;
  for (const CommonMarkExample& example : *examples) {
    expect_fixed_point(markdown_to_html(example.markdown), std::to_string(example.number));
  }
}

TEST(SamplePosts, ConvertToTheConvertersFixedPoint) {
  for (const SamplePost& post : sample_posts()) {
    expect_fixed_point(markdown_to_html(post.markdown), std::string(post.name));
  }
  for (const WebEditorPost& post : web_editor_posts()) {
    expect_fixed_point(post.html, std::string(post.name));
  }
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

// What other editors store comes back whole: converted, edited at its end as a writer
// would, and converted back, each post is the tree it was plus the added paragraph.
TEST(WebEditorPosts, SurviveEditingAtTheirEnd) {
  for (const WebEditorPost& post : web_editor_posts()) {
    SCOPED_TRACE(post.name);
    auto markdown = html_to_markdown(post.html);
    ASSERT_TRUE(markdown.has_value()) << markdown.error().message();
    std::string saved = markdown_to_html(*markdown + "\nAdded at the end.\n");
    EXPECT_EQ(normalized_tree(saved),
              normalized_tree(std::string(post.html) + "<p>Added at the end.</p>"))
        << *markdown;
  }
}

}  // namespace
}  // namespace inkra::markup::fixtures
