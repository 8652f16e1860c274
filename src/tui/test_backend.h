#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tui/backend.h"
#include "tui/buffer.h"
#include "tui/rect.h"
#include "tui/style.h"

namespace inkra::tui {

// An in-memory screen for tests. It reads the bytes a `Terminal` writes (cursor moves and
// backspaces, colours and modifiers, screen clears, cursor show and hide, scrolling
// regions with lines deleted and inserted in them, text) into a
// buffer, so a test sees what a real terminal would show, and it keeps every byte it
// received. Like a terminal with autowrap off, it never wraps: a character written at
// the right edge leaves the cursor there. Like tmux, it keeps a joiner that ends a
// glyph pending: the next character printed, wherever the cursor has moved meanwhile,
// joins that glyph's cell instead of taking a cell of its own.
class TestBackend final : public Backend {
 public:
  // A blank screen of width x height cells.
  TestBackend(std::uint16_t width, std::uint16_t height);

  // The size set at construction or by `resize`.
  Result<Size> size() override;
  // Applies the bytes to the screen; fails without applying them while `fail_writes`.
  Status write(std::string_view bytes) override;
  // Succeeds.
  Status flush() override { return {}; }

  // Changes the reported size; the screen becomes blank at the new size. A lower screen
  // moves the cursor up by the rows it lost, as terminals keep the cursor's row while
  // the top rows scroll away; a narrower one keeps it inside.
  void resize(std::uint16_t width, std::uint16_t height);
  // Makes the screen advance `columns` cells for the glyph `symbol` instead of the
  // buffer's width, as a terminal whose width tables differ does.
  void draw_as(std::string symbol, std::uint16_t columns);
  // Makes the screen lay out every character on its own by the width table of an older
  // terminal, as one that knows no emoji sequences does: characters that table counts
  // zero join the glyph printed just before them and are painted nowhere after a
  // cursor move (line and paragraph separators, Hangul vowel and final jamo, emoji newer
  // than the table); a soft hyphen takes a cell.
  void draw_by_older_table() { older_table_ = true; }
  // Makes every later write fail (true) or succeed again (false).
  void fail_writes(bool fail) { fail_writes_ = fail; }

  // What the screen shows.
  const Buffer& buffer() const { return screen_; }
  // Every byte written since construction or the last `take_written`.
  const std::string& written() const { return written_; }
  // Returns the bytes written so far and forgets them.
  std::string take_written();
  // Where the cursor stands when it is shown; nothing while it is hidden.
  std::optional<Position> cursor() const;

 private:
  void print(std::string_view text);
  // Puts one glyph `columns` wide at the cursor, as much of it as fits; a wide glyph
  // losing either half loses the other too. Returns the cell it went to, if any.
  std::optional<Position> put(std::string_view symbol, std::uint16_t columns);
  void apply_csi(std::string_view parameters, char final_byte);
  void apply_sgr(std::string_view parameters);
  // Deletes (direction 1) or inserts (-1) `count` lines at the cursor's row, within the
  // scrolling region.
  void move_lines(int direction, unsigned count);

  Buffer screen_;
  Style pen_;
  Position cursor_;
  bool cursor_visible_ = true;
  bool fail_writes_ = false;
  std::string written_;
  std::map<std::string, std::uint16_t, std::less<>> drawn_widths_;
  bool older_table_ = false;
  // The scrolling region's first and last row, when one is set.
  std::optional<std::pair<std::uint16_t, std::uint16_t>> region_;
  // The cell last printed and the cursor position right after it, where a zero-width
  // character joins it.
  std::optional<Position> joins_at_;
  Position last_printed_;
  // The cell whose glyph ended in a joiner not yet followed by anything.
  std::optional<Position> pending_joiner_;
};

}  // namespace inkra::tui
