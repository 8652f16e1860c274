#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "tui/block.h"
#include "tui/layout.h"
#include "tui/paragraph.h"
#include "tui/terminal.h"

namespace inkra::tui {
namespace {

constexpr std::uint16_t WIDTH = 200;
constexpr std::uint16_t HEIGHT = 60;
constexpr Color ACCENT = rgb(122, 162, 247);
constexpr Color FG = rgb(192, 202, 245);
constexpr Color MUTED = rgb(86, 95, 137);
constexpr Color GREEN = rgb(158, 206, 106);
constexpr Color BORDER = rgb(41, 46, 66);
constexpr Color PANEL = rgb(26, 27, 38);

// A screen that only counts what reaches it.
class CountingBackend final : public Backend {
 public:
  Result<Size> size() override { return Size{WIDTH, HEIGHT}; }
  Status write(std::string_view bytes) override {
    last_frame_bytes += bytes.size();
    return {};
  }
  Status flush() override { return {}; }

  // Bytes of the last frame; the terminal skips the write when nothing changed.
  std::size_t last_frame_bytes = 0;
};

// A list screen like the post list: a bordered panel, a title, and one styled row per
// entry, the selected one on another background. `variant` changes the text of row 20.
void draw_scene(Frame& frame, int variant) {
  const Block panel{.borders = Borders::All,
                    .title = Line(" Posts ", {.fg = ACCENT, .modifiers = Modifier::Bold}),
                    .border_style = {.fg = BORDER},
                    .style = {.fg = FG, .bg = PANEL},
                    .padding = {.left = 1, .right = 1}};
  frame.render_widget(panel, frame.area());
  std::vector<Line> rows;
  for (int i = 0; i < HEIGHT - 2; ++i) {
    const bool selected = i == 3;
    const Style row_bg{.bg = selected ? BORDER : PANEL};
    const std::string title = i == 20 && variant % 2 == 1
                                  ? "A changed title, every letter of it new and different"
                                  : "Post number " + std::to_string(i) + " about terminals";
    rows.push_back(Line({Span(selected ? "▸ " : "  ", {.fg = ACCENT}), Span(title, {.fg = FG}),
                         Span("  ● published", {.fg = GREEN}), Span("   Mar 14", {.fg = MUTED})},
                        row_bg));
  }
  frame.render_widget(Paragraph{.lines = std::move(rows)}, panel.inner(frame.area()));
}

// Draws one frame of the scene and returns the bytes it sent.
std::size_t draw_frame(Terminal& terminal, CountingBackend& backend, int variant) {
  backend.last_frame_bytes = 0;
  benchmark::DoNotOptimize(terminal.draw([&](Frame& frame) { draw_scene(frame, variant); }));
  return backend.last_frame_bytes;
}

// A fresh terminal's first frame: clear the screen and send every cell.
void BM_FullFrame(benchmark::State& state) {
  // Keep freed buffers in the process, so the time is drawing and diffing rather than
  // the kernel handing out fresh pages for every new terminal.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  CountingBackend backend;
  std::size_t bytes = 0;
  for (auto _ : state) {
    Terminal terminal(backend);
    bytes = draw_frame(terminal, backend, 0);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);

// The same frame again: nothing to send.
void BM_UnchangedFrame(benchmark::State& state) {
  CountingBackend backend;
  Terminal terminal(backend);
  draw_frame(terminal, backend, 0);
  std::size_t bytes = 0;
  for (auto _ : state) bytes = draw_frame(terminal, backend, 0);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

// One row's title replaced, back and forth.
void BM_OneRowChange(benchmark::State& state) {
  CountingBackend backend;
  Terminal terminal(backend);
  const std::size_t full = draw_frame(terminal, backend, 0);
  int variant = 0;
  std::size_t bytes = 0;
  for (auto _ : state) bytes = draw_frame(terminal, backend, ++variant);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["share_of_full_%"] =
      100.0 * static_cast<double>(bytes) / static_cast<double>(full);
}
BENCHMARK(BM_OneRowChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace inkra::tui
