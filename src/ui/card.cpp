/*
 * Lays out the centred card of the welcome and sign-in screens: the background fill and the card
 * rectangle, the banner, and centred single-line text. draw_card_background paints over the whole
 * area, so the other two draw afterwards into the rectangle it returns.
 */
#include "ui/card.h"

#include <algorithm>
#include <utility>

#include "tui/block.h"
#include "tui/layout.h"
#include "tui/paragraph.h"
#include "ui/palette.h"
#include "ui/symbols.h"
#include "ui/text_line.h"

namespace inkra::ui {
namespace {

constexpr std::uint16_t MIN_CARD_WIDTH = 30;
constexpr std::uint16_t MAX_CARD_WIDTH = 60;

// Rows or columns left before a centred part of `size` in `total`.
std::uint16_t space_before(std::uint16_t total, std::uint16_t size) {
  // An odd leftover puts the extra row or column after the part; for example, total 81 and size 48
  // give 16 before and 17 after.
  return static_cast<std::uint16_t>(total > size ? (total - size) / 2 : 0);
}

}  // namespace

tui::Rect draw_card_background(tui::Frame& frame, tui::Rect area, std::uint16_t height) {
  frame.render_widget(tui::Block{.style = {.bg = BG}}, area);
  // Widening to 32 bits keeps width*60 from overflowing. Example: 120 columns give 72, clamped to
  // 60; 40 columns give 24, raised to 30.
  const auto width = static_cast<std::uint16_t>(std::clamp<std::uint32_t>(
      std::uint32_t{area.width} * 60 / 100, MIN_CARD_WIDTH, MAX_CARD_WIDTH));
  // The Min(0) slot takes the remainder, so the card is always the middle slot, at index 1; the
  // same holds for the rows below.
  const tui::Rect column = tui::Layout::horizontal({tui::Length(space_before(area.width, width)),
                                                    tui::Length(width), tui::Min(0)})
                               .split(area)[1];
  return tui::Layout::vertical(
             {tui::Length(space_before(column.height, height)), tui::Length(height), tui::Min(0)})
      .split(column)[1];
}

void draw_banner(tui::Frame& frame, tui::Rect area) {
  frame.render_widget(
      tui::Paragraph{.lines = {tui::Line(), tui::Line(tui::Span(
                                                std::string(BANNER),
                                                {.fg = ACCENT, .modifiers = tui::Modifier::Bold}))},
                     .alignment = tui::Alignment::Center},
      area);
}

void draw_centered_span(tui::Frame& frame, tui::Rect area, tui::Span text) {
  draw_line(frame, area, tui::Line(std::move(text)), tui::Alignment::Center);
}

}  // namespace inkra::ui
