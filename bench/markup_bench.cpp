// Both conversions on a 1 MB post of the usual mixture: headings, paragraphs with
// inline markup, nested lists, code blocks, quotes, links and images.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "markup/html_to_markdown.h"
#include "markup/markdown_to_html.h"

namespace {

// 1 << 20 is 1,048,576 bytes. markdown_post checks the size before adding each section, so the
// post ends less than one section past this.
constexpr std::size_t POST_BYTES = 1 << 20;

// The index appears in the heading, the paragraph, the links, the code and the image, so no two
// sections are identical. Each section mixes emphasis, code spans, titled links, an autolink,
// underscores, a bare asterisk and an ampersand, a list nested inside another, fenced code, a
// quote and an image.
std::string section(int index) {
  std::string n = std::to_string(index);
  return "## Section " + n +
         ": notes on *caching* and **latency**\n\n"
         "The service answered in " +
         n +
         " ms on average, with `p99` under 40 ms. See "
         "[the dashboard](https://metrics.example.com/d/" +
         n + " \"Dashboard " + n + "\") or <https://example.com/runs/" + n +
         ">.\nA second line keeps the paragraph "
         "going_with_snake_case and 2 * 3 = 6 & friends.\n\n"
         "- first point\n- second point with a [link](/posts/" +
         n +
         ")\n"
         "  1. nested one\n  2. nested two\n- third point\n\n"
         "```cpp\nint answer_" +
         n + "() {\n  return " + n +
         ";\n}\n```\n\n"
         "> Quoted wisdom number " +
         n +
         ",\n> spanning two lines.\n\n"
         "![chart " +
         n + "](/img/chart-" + n + ".png)\n\n";
}

const std::string& markdown_post() {
  // A function-local static builds the post on the first call only; every later call returns the
  // same string.
  static const std::string post = [] {
    std::string out = "# A long post\n\n";
    for (int i = 0; out.size() < POST_BYTES; ++i) out += section(i);
    return out;
  }();
  return post;
}

const std::string& html_post() {
  // The HTML input is this converter's own output for the Markdown post, made once outside any
  // timed loop.
  static const std::string post = inkra::markup::markdown_to_html(markdown_post());
  return post;
}

void markdown_to_html_1mb(benchmark::State& state) {
  const std::string& post = markdown_post();
  for (auto _ : state) benchmark::DoNotOptimize(inkra::markup::markdown_to_html(post));
  // Throughput counts the input bytes each iteration converts.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * post.size()));
}
BENCHMARK(markdown_to_html_1mb)->Unit(benchmark::kMillisecond);

void html_to_markdown_1mb(benchmark::State& state) {
  const std::string& post = html_post();
  for (auto _ : state) {
    auto markdown = inkra::markup::html_to_markdown(post);
    // A failed conversion marks the run with this error.
    if (!markdown) state.SkipWithError("conversion failed");
    benchmark::DoNotOptimize(markdown);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * post.size()));
}
BENCHMARK(html_to_markdown_1mb)->Unit(benchmark::kMillisecond);

// The same post with one block the parser repairs (a stray end tag after the first
// paragraph): every other block converts, and that one stays HTML.
void html_to_markdown_1mb_one_block_kept_as_html(benchmark::State& state) {
  // Built once; the edit copies html_post, so the shared HTML stays unchanged.
  static const std::string post = [] {
    std::string html = html_post();
    // Adding 4, the length of "</p>", places the stray tag right after the first paragraph's end
    // tag.
    html.insert(html.find("</p>") + 4, "</div>");
    return html;
  }();
  for (auto _ : state) {
    auto markdown = inkra::markup::html_to_markdown(post);
    if (!markdown) state.SkipWithError("conversion failed");
    benchmark::DoNotOptimize(markdown);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * post.size()));
}
BENCHMARK(html_to_markdown_1mb_one_block_kept_as_html)->Unit(benchmark::kMillisecond);

}  // namespace
