#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <string>

#include "state/app.h"
#include "tui/terminal.h"
#include "tui/test_backend.h"
#include "ui/draw_ui.h"

namespace inkra::ui {
namespace {

constexpr std::uint16_t WIDTH = 200;
constexpr std::uint16_t HEIGHT = 60;
constexpr int POSTS = 50;

// The main screen's Posts tab with 50 posts, half of them published, on page 1 of 3.
state::App main_screen_with_posts() {
  using namespace std::chrono;
  state::App app;
  app.screen = state::Screen::Main;
  for (const char* name : {"Field Notes", "Second Blog"}) {
    api::Blog blog;
    blog.name = name;
    app.blogs.push_back(blog);
  }
  for (int i = 0; i < POSTS; ++i) {
    api::Post post;
    post.title = "Post number " + std::to_string(i) + " about terminals, colours and cells";
    post.status = i % 2 == 0 ? "published" : "draft";
    post.created_at = sys_days{year{2025} / March / (1 + i % 28)};
    if (i % 2 == 0) post.published_at = post.created_at + days{1};
    app.posts.push_back(std::move(post));
  }
  app.selected_post = 3;
  app.last_page = 3;
  app.update_available = "0.2.0";
  return app;
}

// Draws one frame of `app` and returns the bytes it sent to the screen.
std::size_t draw_frame(tui::Terminal& terminal, tui::TestBackend& backend, const state::App& app) {
  benchmark::DoNotOptimize(terminal.draw([&](tui::Frame& frame) { draw_ui(frame, app); }));
  return backend.take_written().size();
}

// A fresh terminal's first frame: every cell drawn, diffed against nothing and sent.
void BM_MainScreenFullFrame(benchmark::State& state) {
  // Keep freed buffers in the process, so the time is drawing and diffing rather than
  // the kernel handing out fresh pages for every new terminal.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  const state::App app = main_screen_with_posts();
  tui::TestBackend backend(WIDTH, HEIGHT);
  std::size_t bytes = 0;
  for (auto _ : state) {
    tui::Terminal terminal(backend);
    bytes = draw_frame(terminal, backend, app);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MainScreenFullFrame)->Unit(benchmark::kMicrosecond);

// The loop's idle turn: the same record drawn again, nothing to send.
void BM_MainScreenIdleFrame(benchmark::State& state) {
  const state::App app = main_screen_with_posts();
  tui::TestBackend backend(WIDTH, HEIGHT);
  tui::Terminal terminal(backend);
  draw_frame(terminal, backend, app);
  std::size_t bytes = 0;
  for (auto _ : state) bytes = draw_frame(terminal, backend, app);
  state.counters["bytes"] = static_cast<double>(bytes);
  if (bytes != 0) state.SkipWithError("an unchanged frame wrote to the screen");
}
BENCHMARK(BM_MainScreenIdleFrame)->Unit(benchmark::kMicrosecond);

// The idle turn with a 50 MB post title: the screen shows a row's worth of it, and a
// frame should cost no more than that.
void BM_MainScreenIdleFrameWithHugeTitle(benchmark::State& state) {
  state::App app = main_screen_with_posts();
  app.posts.front().title.assign(std::size_t{50} << 20, 't');
  tui::TestBackend backend(WIDTH, HEIGHT);
  tui::Terminal terminal(backend);
  draw_frame(terminal, backend, app);
  std::size_t bytes = 0;
  for (auto _ : state) bytes = draw_frame(terminal, backend, app);
  if (bytes != 0) state.SkipWithError("an unchanged frame wrote to the screen");
}
BENCHMARK(BM_MainScreenIdleFrameWithHugeTitle)->Unit(benchmark::kMicrosecond);

// The selection moving one row down and back: two rows change.
void BM_MainScreenSelectionMove(benchmark::State& state) {
  state::App app = main_screen_with_posts();
  tui::TestBackend backend(WIDTH, HEIGHT);
  tui::Terminal terminal(backend);
  draw_frame(terminal, backend, app);
  std::size_t bytes = 0;
  for (auto _ : state) {
    app.selected_post = app.selected_post == 3 ? 4 : 3;
    bytes = draw_frame(terminal, backend, app);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MainScreenSelectionMove)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace inkra::ui
