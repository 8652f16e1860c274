#pragma once

#include <string>
#include <string_view>

#include "tui/color.h"

// The program's colours; no screen uses the terminal's named or indexed colours.
namespace inkra::ui {

inline constexpr tui::Color ACCENT = tui::rgb(122, 162, 247);
inline constexpr tui::Color FG = tui::rgb(192, 202, 245);
inline constexpr tui::Color FG_DIM = tui::rgb(169, 177, 214);
inline constexpr tui::Color MUTED = tui::rgb(86, 95, 137);
inline constexpr tui::Color BORDER = tui::rgb(41, 46, 66);
inline constexpr tui::Color BG = tui::rgb(22, 22, 30);
inline constexpr tui::Color BG_PANEL = tui::rgb(26, 27, 38);
inline constexpr tui::Color RED = tui::rgb(247, 118, 142);
inline constexpr tui::Color GREEN = tui::rgb(158, 206, 106);
inline constexpr tui::Color ORANGE = tui::rgb(255, 158, 100);
inline constexpr tui::Color CYAN = tui::rgb(125, 207, 255);
inline constexpr tui::Color PURPLE = tui::rgb(187, 154, 247);

// The escape that sets the foreground to `colour`, then the SGR parameters `extra` when
// there are any (such as "1" for bold), for text printed outside the full screen.
inline std::string foreground_escape(tui::Color colour, std::string_view extra = {}) {
  std::string out = "\x1b[38;2;" + std::to_string(colour.r) + ';' + std::to_string(colour.g) + ';' +
                    std::to_string(colour.b);
  if (!extra.empty()) out.append(";").append(extra);
  return out + 'm';
}

}  // namespace inkra::ui
