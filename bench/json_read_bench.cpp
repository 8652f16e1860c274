#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>

#include "api/body_readers.h"

namespace {

// A paragraph of post HTML as the service escapes it: quoted attributes, escaped
// slashes and line feeds, and some non-ASCII text.
constexpr std::string_view PARAGRAPH =
    R"(<p class=\"lead\">Caf\u00e9 notes from the road \u2014 we walked for hours, )"
    R"(then sat down for na\u00efve coffee. Ein sch\u00f6ner Tag in M\u00fcnchen, )"
    "déjà vu in Zürich, 東京 at night. "
    R"(<a href=\"https:\/\/example.org\/posts\/42?ref=home\">read more<\/a><\/p>\n)";

std::string post_json(std::size_t id) {
  std::string content;
  while (content.size() < 5000) content += PARAGRAPH;
  const std::string number = std::to_string(id);
  return R"({"id":)" + number + R"(,"title":"Post number )" + number +
         R"( \u2014 a \"quoted\" title","slug":"post-)" + number +
         R"(","excerpt":"A short summary of the post.\nSecond line.","content":")" + content +
         R"(","featured_image":null,"status":"published",)"
         R"("published_at":"2025-01-15T10:30:00.123456+02:00",)"
         R"("tags":[{"id":1,"name":"Travel","slug":"travel"},{"id":2,"name":"Café","slug":"cafe"}],)"
         R"("created_at":"2025-01-14T08:00:00Z","updated_at":"2025-01-16T09:15:30Z"})";
}

// A list-posts answer of 200 posts, about a megabyte.
const std::string& post_page() {
  static const std::string body = [] {
    std::string text = R"({"data":[)";
    for (std::size_t id = 1; id <= 200; ++id) {
      if (id > 1) text += ',';
      text += post_json(id);
    }
    text += R"(],"meta":{"current_page":1,"last_page":5,"per_page":200,"total":1000}})";
    return text;
  }();
  return body;
}

void BM_ReadPostPage(benchmark::State& state) {
  const std::string& body = post_page();
  for (auto _ : state) {
    auto page = inkra::api::read_post_page_from_body(body);
    if (!page) state.SkipWithError(page.error().message().c_str());
    benchmark::DoNotOptimize(page);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(body.size()));
}
BENCHMARK(BM_ReadPostPage);

void BM_SimdjsonDomParse(benchmark::State& state) {
  const simdjson::padded_string body(post_page());
  simdjson::dom::parser parser;
  for (auto _ : state) {
    auto document = parser.parse(body);
    if (document.error() != simdjson::SUCCESS) state.SkipWithError("simdjson refused the page");
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(body.size()));
}
BENCHMARK(BM_SimdjsonDomParse);

}  // namespace
