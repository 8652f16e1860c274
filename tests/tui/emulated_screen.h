#pragma once

#include <vterm.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tui/backend.h"
#include "tui/buffer.h"
#include "tui/color.h"
#include "tui/rect.h"

// A terminal emulator (libvterm) as a backend, and how cells look on it, for tests and
// the terminal fuzz target that compare what a screen shows.
namespace inkra::test {

// How one cell looks: a blank's foreground and attributes do not show, nor what the
// second half of a wide glyph holds.
struct Look {
  std::string symbol;  // "" for the second half of a wide glyph
  std::optional<tui::Color> fg;
  std::optional<tui::Color> bg;
  bool bold = false;
  bool italic = false;
  bool reversed = false;
  bool operator==(const Look&) const = default;
};

// How every cell of `buffer` looks, row by row.
std::vector<Look> looks_of(const tui::Buffer& buffer);

// A screen emulated by libvterm, fed every byte written to it, with autowrap off as the
// console guard leaves it.
class EmulatedScreen final : public tui::Backend {
 public:
  explicit EmulatedScreen(tui::Size size = {1, 1});
  ~EmulatedScreen() override;
  EmulatedScreen(const EmulatedScreen&) = delete;
  EmulatedScreen& operator=(const EmulatedScreen&) = delete;

  // Changes the size, as a terminal window does.
  void resize(tui::Size size);

  Result<tui::Size> size() override { return size_; }
  Status write(std::string_view bytes) override;
  Status flush() override;

  // How every cell looks, row by row.
  std::vector<Look> looks() const;
  // Where the cursor stands when it is shown.
  std::optional<tui::Position> cursor() const;

 private:
  static int settermprop(VTermProp prop, VTermValue* value, void* self);
  std::optional<tui::Color> rgb_of(VTermColor colour, bool foreground) const;

  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  tui::Size size_;
  bool cursor_visible_ = true;
};

}  // namespace inkra::test
