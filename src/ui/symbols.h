/*
 * Holds the UTF-8 symbol strings the screens draw with, as compile-time string views shared by
 * every screen.
 */
#pragma once

#include <array>
#include <string_view>

// The drawing symbols every screen shares.
namespace inkra::ui {

inline constexpr std::string_view BANNER = "\u25C6  I N K R A";
inline constexpr std::string_view SELECT_MARK = "\u25B8 ";
inline constexpr std::string_view BULLET = "\u2022";
inline constexpr std::string_view CURSOR_BAR = "\u258F";
// Used as a whole cell of colour for chart columns and panel bars.
inline constexpr std::string_view CURSOR_BLOCK = "\u2588";
inline constexpr std::string_view ELLIPSIS = "\u2026";
inline constexpr std::string_view RULE = "\u2500";
// Shown where a value is missing, such as the top-post card when there are no posts.
inline constexpr std::string_view NO_VALUE = "\u2014";
inline constexpr std::string_view EMPTY_ICON = "\u25CB";
inline constexpr std::string_view LOADING_ICON = "\u25C6";
// Chart cells from empty to full, in eighths.
inline constexpr std::array<std::string_view, 9> EIGHTHS = {
    " ", "\u2581", "\u2582", "\u2583", "\u2584", "\u2585", "\u2586", "\u2587", "\u2588"};

}  // namespace inkra::ui
