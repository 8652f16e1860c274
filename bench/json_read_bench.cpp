#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdlib>
#include <fstream>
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

std::string post_json(std::size_t id, std::size_t content_bytes) {
  std::string content;
  while (content.size() < content_bytes) content += PARAGRAPH;
  const std::string number = std::to_string(id);
  return R"({"id":)" + number + R"(,"title":"Post number )" + number +
         R"( \u2014 a \"quoted\" title","slug":"post-)" + number +
         R"(","excerpt":"A short summary of the post.\nSecond line.","content":")" + content +
         R"(","featured_image":null,"status":"published",)"
         R"("published_at":"2025-01-15T10:30:00.123456+02:00",)"
         R"("tags":[{"id":1,"name":"Travel","slug":"travel"},{"id":2,"name":"Café","slug":"cafe"}],)"
         R"("created_at":"2025-01-14T08:00:00Z","updated_at":"2025-01-16T09:15:30Z"})";
}

// A list-posts answer of `count` posts, each with at least `content_bytes` of content.
std::string post_list_answer(std::size_t count, std::size_t content_bytes) {
  std::string text = R"({"data":[)";
  for (std::size_t id = 1; id <= count; ++id) {
    if (id > 1) text += ',';
    text += post_json(id, content_bytes);
  }
  text += R"(],"meta":{"current_page":1,"last_page":5,"per_page":)" + std::to_string(count) +
          R"(,"total":1000}})";
  return text;
}

// A page of 200 posts, about a megabyte.
const std::string& post_page() {
  static const std::string body = post_list_answer(200, 5000);
  return body;
}

// A list of 1,500 posts, about 10 MB. With INKRA_JSON_LIST_FILE set in the environment
// it is also written to that file, so other readers can be timed on the same bytes.
const std::string& ten_megabyte_list() {
  static const std::string body = [] {
    std::string text = post_list_answer(1500, 6400);
    if (const char* path = std::getenv("INKRA_JSON_LIST_FILE")) {
      std::ofstream(path, std::ios::binary) << text;
    }
    return text;
  }();
  return body;
}

void read_with_inkra(benchmark::State& state, const std::string& body) {
  for (auto _ : state) {
    auto page = inkra::api::read_post_page_from_body(body);
    if (!page) state.SkipWithError(page.error().message().c_str());
    benchmark::DoNotOptimize(page);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(body.size()));
}

void parse_with_simdjson(benchmark::State& state, const std::string& text) {
  const simdjson::padded_string body(text);
  simdjson::dom::parser parser;
  for (auto _ : state) {
    auto document = parser.parse(body);
    if (document.error() != simdjson::SUCCESS) state.SkipWithError("simdjson refused the body");
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

void BM_ReadPostPage(benchmark::State& state) {
  read_with_inkra(state, post_page());
}
BENCHMARK(BM_ReadPostPage);

void BM_SimdjsonDomParse(benchmark::State& state) {
  parse_with_simdjson(state, post_page());
}
BENCHMARK(BM_SimdjsonDomParse);

void BM_ReadPostList10MB(benchmark::State& state) {
  read_with_inkra(state, ten_megabyte_list());
}
BENCHMARK(BM_ReadPostList10MB)->Unit(benchmark::kMillisecond);

void BM_SimdjsonDomParse10MB(benchmark::State& state) {
  parse_with_simdjson(state, ten_megabyte_list());
}
BENCHMARK(BM_SimdjsonDomParse10MB)->Unit(benchmark::kMillisecond);

}  // namespace
