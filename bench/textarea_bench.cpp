/*
 * Times TextArea edits, undo and search, each followed by a render into an 80 by 24 cell buffer,
 * on a 20,000-line post. middle_of_large_post builds the area, moves the cursor to the middle and
 * renders once, so every timed loop starts from a drawn view. Each benchmark then repeats one
 * input and one render on the same area and buffer, so state carries from one iteration to the
 * next: typed characters pile up, and each search starts from the previous match.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "textarea/text_area.h"
#include "tui/buffer.h"

namespace {

using inkra::textarea::TextArea;
using inkra::tui::KeyCode;
using inkra::tui::KeyEvent;
using inkra::tui::KeyKind;
using inkra::tui::Modifiers;

// Sets both the post's length and, halved, how many Up presses bring the cursor to the middle.
constexpr std::size_t LINE_COUNT = 20'000;

// A post of about 1 MB in 20,000 lines; every hundredth line holds "needle", and only
// the last one holds "unique".
std::vector<std::string> large_post() {
  std::vector<std::string> lines;
  // Reserving all 20,000 slots up front means building the lines never reallocates the vector.
  lines.reserve(LINE_COUNT);
  for (std::size_t i = 0; i < LINE_COUNT; ++i) {
    std::string line = "Lorem ipsum dolor sit amet, café consectetur \t";
    line += i % 100 == 0 ? "needle " : "elit ";
    line += std::to_string(i);
    // Holds only for i = 19,999, the last line.
    if (i + 1 == LINE_COUNT) line += " unique";
    lines.push_back(std::move(line));
  }
  return lines;
}

// A text area over the large post with its cursor in the middle, drawn once.
TextArea middle_of_large_post(inkra::tui::Buffer& screen) {
  TextArea area(large_post());
  area.input({KeyCode::of(KeyKind::End), Modifiers::Control});
  for (std::size_t i = 0; i < LINE_COUNT / 2; ++i) area.input({KeyCode::of(KeyKind::Up)});
  for (int i = 0; i < 20; ++i) area.input({KeyCode::of(KeyKind::Right)});
  // Rendering here keeps the first, full draw out of the timed loops.
  area.render(screen.area(), screen);
  return area;
}

void BM_InsertInTheMiddleAndRedraw(benchmark::State& state) {
  inkra::tui::Buffer screen(inkra::tui::Rect{0, 0, 80, 24});
  TextArea area = middle_of_large_post(screen);
  for (auto _ : state) {
    area.input({KeyCode::character(U'x')});
    area.render(screen.area(), screen);
    benchmark::DoNotOptimize(screen.cells().data());
  }
}
BENCHMARK(BM_InsertInTheMiddleAndRedraw)->Unit(benchmark::kMicrosecond);

void BM_UndoInTheMiddleAndRedraw(benchmark::State& state) {
  inkra::tui::Buffer screen(inkra::tui::Rect{0, 0, 80, 24});
  TextArea area = middle_of_large_post(screen);
  for (auto _ : state) {
    // Enter is untimed, so only the undo and the render are measured; each iteration splits a line
    // and undoes the split, leaving the same text.
    state.PauseTiming();
    area.input({KeyCode::of(KeyKind::Enter)});
    state.ResumeTiming();
    area.input({KeyCode::character(U'u'), Modifiers::Control});
    area.render(screen.area(), screen);
    benchmark::DoNotOptimize(screen.cells().data());
  }
}
BENCHMARK(BM_UndoInTheMiddleAndRedraw)->Unit(benchmark::kMicrosecond);

void BM_NextMatchAndRedraw(benchmark::State& state) {
  inkra::tui::Buffer screen(inkra::tui::Rect{0, 0, 80, 24});
  TextArea area = middle_of_large_post(screen);
  // A refused pattern marks the run as failed rather than timing searches that cannot match.
  if (!area.set_search_pattern("needle")) state.SkipWithError("pattern refused");
  for (auto _ : state) {
    benchmark::DoNotOptimize(area.search_forward());
    area.render(screen.area(), screen);
    benchmark::DoNotOptimize(screen.cells().data());
  }
}
BENCHMARK(BM_NextMatchAndRedraw)->Unit(benchmark::kMicrosecond);

// The slowest search: the one match lies on the last line, so every search wraps
// through the whole text.
void BM_NextMatchAcrossTheWholeTextAndRedraw(benchmark::State& state) {
  inkra::tui::Buffer screen(inkra::tui::Rect{0, 0, 80, 24});
  TextArea area = middle_of_large_post(screen);
  if (!area.set_search_pattern("unique")) state.SkipWithError("pattern refused");
  for (auto _ : state) {
    benchmark::DoNotOptimize(area.search_forward());
    area.render(screen.area(), screen);
    benchmark::DoNotOptimize(screen.cells().data());
  }
}
BENCHMARK(BM_NextMatchAcrossTheWholeTextAndRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
