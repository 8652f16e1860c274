#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/handle_key.h"
#include "app/make_app.h"
#include "app/post_editing.h"
#include "editor/view.h"
#include "state/app.h"
#include "tui/terminal.h"
#include "tui/test_backend.h"
#include "ui/draw_ui.h"

// How the editor's cost grows with the post: a key and its frame, an idle frame and a
// burst of typed keys, for posts from 10 KB to 10 MB and for the shapes that stress one
// part of it (one huge line, many short lines, one huge word).
namespace {

using inkra::tui::KeyCode;
using inkra::tui::KeyKind;
using inkra::tui::Modifiers;

constexpr std::int64_t KB = 1000;
constexpr std::int64_t MB = 1000 * KB;

// Lines of about 50 bytes of prose, a few characters beyond ASCII in each.
std::string prose(std::int64_t bytes) {
  std::string text;
  for (std::size_t i = 0; text.size() < static_cast<std::size_t>(bytes); ++i) {
    text += "Lorem ipsum dolor café sit\u00A0amet, adipiscing ";
    text += std::to_string(i);
    text += '\n';
  }
  return text;
}

// The same prose with no line break at all.
std::string one_line(std::int64_t bytes) {
  std::string text = prose(bytes);
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

std::string short_lines(std::int64_t count) {
  std::string text;
  for (std::int64_t i = 0; i < count; ++i) text += "ab\n";
  return text;
}

// The editor at 120 by 40 cells open on `content`, drawn once.
class OpenEditor {
 public:
  explicit OpenEditor(std::string content) : app_(inkra::app::make_app()), terminal_(backend_) {
    inkra::api::Post post;
    post.id = 1;
    post.title = "A long post";
    post.status = "draft";
    post.content = std::move(content);
    inkra::app::open_post_in_editor(app_, std::move(post));
    draw();
  }

  void press(KeyCode key, Modifiers modifiers = Modifiers::None) {
    inkra::app::handle_key(app_, key, modifiers);
  }
  // The cursor in the middle row of the text, at the end of that row.
  void go_to_middle() {
    const std::size_t rows = app_.text_area.lines().size();
    for (std::size_t i = 0; i < rows / 2; ++i) app_.text_area.input({KeyCode::of(KeyKind::Down)});
    app_.text_area.input({KeyCode::of(KeyKind::End)});
    draw();
  }
  void search_for(const char* pattern) {
    if (!app_.text_area.set_search_pattern(pattern)) std::abort();
    draw();
  }
  void next_match() {
    app_.text_area.search_forward();
    draw();
  }
  void draw() {
    const auto drawn =
        terminal_.draw([&](inkra::tui::Frame& frame) { inkra::ui::draw_ui(frame, app_, views_); });
    benchmark::DoNotOptimize(drawn);
    backend_.take_written();
  }

 private:
  inkra::state::App app_;
  inkra::tui::TestBackend backend_{120, 40};
  inkra::tui::Terminal terminal_;
  const inkra::ui::PluggedViews views_{.editor = inkra::editor::draw_editor};
};

void type_and_draw(benchmark::State& state, OpenEditor& editor) {
  for (auto _ : state) {
    editor.press(KeyCode::character(U'x'));
    editor.draw();
  }
}

// A typed character and its frame, in the middle of prose of the given size.
void BM_KeyAndFrame(benchmark::State& state) {
  OpenEditor editor(prose(state.range(0)));
  editor.go_to_middle();
  type_and_draw(state, editor);
}
BENCHMARK(BM_KeyAndFrame)
    ->Arg(10 * KB)
    ->Arg(100 * KB)
    ->Arg(MB)
    ->Arg(10 * MB)
    ->Unit(benchmark::kMicrosecond);

// A frame with no key, as the run loop draws ten times a second while idle.
void BM_IdleFrame(benchmark::State& state) {
  OpenEditor editor(prose(state.range(0)));
  editor.go_to_middle();
  for (auto _ : state) editor.draw();
}
BENCHMARK(BM_IdleFrame)
    ->Arg(10 * KB)
    ->Arg(100 * KB)
    ->Arg(MB)
    ->Arg(10 * MB)
    ->Unit(benchmark::kMicrosecond);

// A frame with no key while a search pattern marks the matches of one line of the
// given size, the view at its end.
void BM_IdleFrameWithMatchesInOneLine(benchmark::State& state) {
  OpenEditor editor(one_line(state.range(0)));
  editor.go_to_middle();
  editor.search_for("ipsum");
  for (auto _ : state) editor.draw();
}
BENCHMARK(BM_IdleFrameWithMatchesInOneLine)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMicrosecond);

// The next match and its frame in one line of the given size, as Enter in the search
// bar does: the line's matches are found once, not at each press.
void BM_NextMatchAndFrameInOneLine(benchmark::State& state) {
  OpenEditor editor(one_line(state.range(0)));
  editor.search_for("ipsum");
  for (auto _ : state) editor.next_match();
}
BENCHMARK(BM_NextMatchAndFrameInOneLine)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMicrosecond);

// A key and its frame at the end of one line of the given size, the view scrolled to it.
void BM_KeyAndFrameAtTheEndOfOneLine(benchmark::State& state) {
  OpenEditor editor(one_line(state.range(0)));
  editor.go_to_middle();
  type_and_draw(state, editor);
}
BENCHMARK(BM_KeyAndFrameAtTheEndOfOneLine)
    ->Arg(10 * KB)
    ->Arg(100 * KB)
    ->Arg(MB)
    ->Unit(benchmark::kMicrosecond);

// A key and its frame at the start of one line of the given size.
void BM_KeyAndFrameAtTheStartOfOneLine(benchmark::State& state) {
  OpenEditor editor(one_line(state.range(0)));
  type_and_draw(state, editor);
}
BENCHMARK(BM_KeyAndFrameAtTheStartOfOneLine)->Arg(MB)->Unit(benchmark::kMicrosecond);

// A word move back and one forward, each with its frame, at the end of one line of the
// given size: the moves cost the characters they pass, not the line before them.
void BM_WordMovesAndFramesAtTheEndOfOneLine(benchmark::State& state) {
  OpenEditor editor(one_line(state.range(0)));
  editor.go_to_middle();
  for (auto _ : state) {
    editor.press(KeyCode::character(U'b'), Modifiers::Alt);
    editor.draw();
    editor.press(KeyCode::character(U'f'), Modifiers::Alt);
    editor.draw();
  }
}
BENCHMARK(BM_WordMovesAndFramesAtTheEndOfOneLine)
    ->Arg(MB)
    ->Arg(10 * MB)
    ->Unit(benchmark::kMicrosecond);

// A key and its frame in the middle of 10 MB without a blank: one word.
void BM_KeyAndFrameInOneHugeWord(benchmark::State& state) {
  OpenEditor editor(std::string(static_cast<std::size_t>(10 * MB), 'w'));
  editor.go_to_middle();
  type_and_draw(state, editor);
}
BENCHMARK(BM_KeyAndFrameInOneHugeWord)->Unit(benchmark::kMicrosecond);

// Enter and its frame in the middle of 200,000 short lines.
void BM_SplitLineAndFrameAmongShortLines(benchmark::State& state) {
  OpenEditor editor(short_lines(200'000));
  editor.go_to_middle();
  for (auto _ : state) {
    editor.press(KeyCode::of(KeyKind::Enter));
    editor.draw();
  }
}
BENCHMARK(BM_SplitLineAndFrameAmongShortLines)->Unit(benchmark::kMicrosecond);

// 1,000 characters arriving as keys (a paste), each followed by its frame as the run
// loop draws after every key; one iteration is the whole burst.
void BM_ThousandKeyBurst(benchmark::State& state) {
  OpenEditor editor(prose(state.range(0)));
  editor.go_to_middle();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      editor.press(KeyCode::character(i % 7 == 0 ? U' ' : U'p'));
      editor.draw();
    }
  }
}
BENCHMARK(BM_ThousandKeyBurst)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
