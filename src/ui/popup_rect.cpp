/*
 * Places popups by splitting the area into three bands of rows and keeping the middle band of
 * `height` rows, then splitting that band into three columns and keeping the middle one.
 */
#include "ui/popup_rect.h"

#include "tui/layout.h"

namespace inkra::ui {
namespace {

tui::Rect middle_rows(std::uint16_t height, tui::Rect area) {
  // Fill(1) on both sides shares the leftover rows evenly, which centres the band vertically.
  return tui::Layout::vertical({tui::Fill(1), tui::Length(height), tui::Fill(1)}).split(area)[1];
}

}  // namespace

tui::Rect centered_rect(std::uint16_t height, tui::Rect area) {
  return tui::Layout::horizontal({tui::Percentage(25), tui::Percentage(50), tui::Percentage(25)})
      .split(middle_rows(height, area))[1];
}

tui::Rect editor_centered_rect(std::uint16_t width, std::uint16_t height, tui::Rect area) {
  return tui::Layout::horizontal({tui::Fill(1), tui::Length(width), tui::Fill(1)})
      .split(middle_rows(height, area))[1];
}

}  // namespace inkra::ui
