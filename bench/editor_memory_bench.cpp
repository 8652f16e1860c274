#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "api/body_readers.h"
#include "app/make_app.h"
#include "app/post_editing.h"
#include "editor/view.h"
#include "state/app.h"
#include "tui/terminal.h"
#include "tui/test_backend.h"
#include "ui/draw_ui.h"

// The heap a post costs from its answer's bytes to the open editor: every allocation of
// this program is counted, and the highest live total is the peak.
namespace {

std::atomic<std::size_t> live_bytes{0};
std::atomic<std::size_t> peak_bytes{0};

void* counted(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  const std::size_t now = live_bytes += malloc_usable_size(block);
  std::size_t peak = peak_bytes.load();
  while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
  }
  return block;
}

void uncounted(void* block) {
  if (block == nullptr) return;
  live_bytes -= malloc_usable_size(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  return counted(size);
}
void* operator new[](std::size_t size) {
  return counted(size);
}
void operator delete(void* block) noexcept {
  uncounted(block);
}
void operator delete[](void* block) noexcept {
  uncounted(block);
}
void operator delete(void* block, std::size_t) noexcept {
  uncounted(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  uncounted(block);
}

namespace {

constexpr double MIB = 1024.0 * 1024.0;

// Prose of about `bytes` bytes once decoded, in lines of about 50, as a JSON string's
// content: each line has an escaped letter, escaped quotes and an escaped line feed.
std::string escaped_prose(std::size_t bytes) {
  std::string text;
  for (std::size_t i = 0, decoded = 0; decoded < bytes; ++i) {
    const std::string number = std::to_string(i);
    text += "Lorem ipsum dolor caf\\u00e9 sit amet, \\\"adipiscing\\\" ";
    text += number;
    text += "\\n";
    decoded += 48 + number.size();
  }
  return text;
}

// A list-posts answer holding one post with about `bytes` bytes of Markdown content.
std::string post_list_answer(std::size_t bytes) {
  return R"({"data":[{"id":1,"title":"Big","slug":"big","excerpt":null,"content":")" +
         escaped_prose(bytes) +
         R"(","featured_image":null,"status":"draft","published_at":null,"tags":[],)"
         R"("created_at":"2025-01-14T08:00:00Z","updated_at":"2025-01-16T09:15:30Z"}],)"
         R"("meta":{"current_page":1,"last_page":1,"per_page":20,"total":1}})";
}

// The answer read into the post list, the post opened in the editor and one frame drawn:
// the peak heap above what was live before the answer arrived, and what stays live.
void BM_OpenPostHeap(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    inkra::state::App app = inkra::app::make_app();
    inkra::tui::TestBackend backend(120, 40);
    inkra::tui::Terminal terminal(backend);
    const inkra::ui::PluggedViews views{.editor = inkra::editor::draw_editor};
    const std::size_t before = live_bytes.load();
    peak_bytes = before;
    {
      const std::string body = post_list_answer(bytes);
      auto page = inkra::api::read_post_page_from_body(body);
      if (!page) state.SkipWithError(page.error().message().c_str());
      app.posts = std::move(page->data);
    }
    inkra::app::open_selected_post(app);
    const auto drawn =
        terminal.draw([&](inkra::tui::Frame& frame) { inkra::ui::draw_ui(frame, app, views); });
    benchmark::DoNotOptimize(drawn);
    const std::size_t content = app.posts.front().content->size();
    state.counters["content_MiB"] = static_cast<double>(content) / MIB;
    state.counters["peak_MiB"] = static_cast<double>(peak_bytes.load() - before) / MIB;
    state.counters["open_MiB"] = static_cast<double>(live_bytes.load() - before) / MIB;
    state.counters["peak_per_content"] =
        static_cast<double>(peak_bytes.load() - before) / static_cast<double>(content);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["max_rss_MiB"] = static_cast<double>(usage.ru_maxrss) * 1024.0 / MIB;
}
BENCHMARK(BM_OpenPostHeap)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
