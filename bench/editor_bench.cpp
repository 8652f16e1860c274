#include <benchmark/benchmark.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/handle_key.h"
#include "app/make_app.h"
#include "app/post_editing.h"
#include "editor/view.h"
#include "state/app.h"
#include "textarea/word_count.h"
#include "tui/terminal.h"
#include "tui/test_backend.h"
#include "ui/draw_ui.h"

namespace {

using inkra::tui::KeyCode;
using inkra::tui::KeyKind;
using inkra::tui::Modifiers;

constexpr std::size_t LINE_COUNT = 20'000;

// About 1 MB of Markdown in 20,000 lines, with a few non-ASCII characters per line.
std::string large_markdown() {
  std::string text;
  for (std::size_t i = 0; i < LINE_COUNT; ++i) {
    text += "Lorem ipsum dolor sit amet, café consectetur adipiscing\u00A0elit ";
    text += std::to_string(i);
    text += '\n';
  }
  return text;
}

// About 1 MB of Markdown in 20,000 lines that differ all along, as prose does.
std::string varied_markdown() {
  static constexpr const char* WORDS[] = {"terminal", "café",  "screen", "row",  "glyph", "scroll",
                                          "cell",     "frame", "diff",   "byte", "line",  "window"};
  std::string text;
  for (std::size_t i = 0; i < LINE_COUNT; ++i) {
    for (std::size_t w = 0; w < 9; ++w) {
      text += WORDS[(i * 7 + w * 5 + w * w) % std::size(WORDS)];
      text += ' ';
    }
    text += std::to_string(i);
    text += '\n';
  }
  return text;
}

// The editor open on the large post, its cursor in the middle of the text.
inkra::state::App editor_on_large_post(std::string content = large_markdown()) {
  inkra::state::App app = inkra::app::make_app();
  inkra::api::Post post;
  post.id = 1;
  post.title = "A long post";
  post.status = "draft";
  post.content = std::move(content);
  inkra::app::open_post_in_editor(app, post);
  for (std::size_t i = 0; i < LINE_COUNT / 2; ++i) {
    app.text_area.input({KeyCode::of(KeyKind::Down)});
  }
  return app;
}

// One key through the dispatch, then one whole frame drawn and diffed onto a console.
void key_and_frame(benchmark::State& state, KeyCode key, bool searching,
                   std::string content = large_markdown()) {
  inkra::state::App app = editor_on_large_post(std::move(content));
  inkra::tui::TestBackend backend(120, 40);
  inkra::tui::Terminal terminal(backend);
  const inkra::ui::PluggedViews views{.editor = inkra::editor::draw_editor};
  std::size_t bytes = 0;
  auto draw = [&] {
    const auto drawn =
        terminal.draw([&](inkra::tui::Frame& frame) { inkra::ui::draw_ui(frame, app, views); });
    benchmark::DoNotOptimize(drawn);
    bytes += backend.take_written().size();
  };
  if (searching) inkra::app::handle_key(app, KeyCode::character(U'f'), Modifiers::Control);
  draw();
  bytes = 0;
  for (auto _ : state) {
    inkra::app::handle_key(app, key, Modifiers::None);
    draw();
  }
  // What one key's frame sends to the console, on average.
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

void BM_TypeAndFrame(benchmark::State& state) {
  key_and_frame(state, KeyCode::character(U'x'), false);
}
BENCHMARK(BM_TypeAndFrame)->Unit(benchmark::kMicrosecond);

// Down at the view's last row: every key scrolls the text by one line.
void BM_CursorMoveAndFrame(benchmark::State& state) {
  key_and_frame(state, KeyCode::of(KeyKind::Down), false);
}
BENCHMARK(BM_CursorMoveAndFrame)->Unit(benchmark::kMicrosecond);

// The same over lines that differ all along: every row of the text area changes.
void BM_ScrollDownAndFrame(benchmark::State& state) {
  key_and_frame(state, KeyCode::of(KeyKind::Down), false, varied_markdown());
}
BENCHMARK(BM_ScrollDownAndFrame)->Unit(benchmark::kMicrosecond);

// Enter in the search bar: the next match over the whole text, then the frame.
void BM_SearchNextAndFrame(benchmark::State& state) {
  inkra::state::App app = editor_on_large_post();
  inkra::app::handle_key(app, KeyCode::character(U'f'), Modifiers::Control);
  for (const char32_t c : U"elit 1999") {
    if (c != 0) inkra::app::handle_key(app, KeyCode::character(c), Modifiers::None);
  }
  inkra::tui::TestBackend backend(120, 40);
  inkra::tui::Terminal terminal(backend);
  const inkra::ui::PluggedViews views{.editor = inkra::editor::draw_editor};
  for (auto _ : state) {
    inkra::app::handle_key(app, KeyCode::of(KeyKind::Enter), Modifiers::None);
    const auto drawn =
        terminal.draw([&](inkra::tui::Frame& frame) { inkra::ui::draw_ui(frame, app, views); });
    benchmark::DoNotOptimize(drawn);
    backend.take_written();
  }
}
BENCHMARK(BM_SearchNextAndFrame)->Unit(benchmark::kMicrosecond);

void BM_WordCount(benchmark::State& state) {
  const inkra::state::App app = editor_on_large_post();
  for (auto _ : state) {
    benchmark::DoNotOptimize(inkra::textarea::count_words(app.text_area.lines()));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(large_markdown().size()));
}
BENCHMARK(BM_WordCount)->Unit(benchmark::kMicrosecond);

}  // namespace
