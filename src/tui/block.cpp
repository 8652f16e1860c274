/*
 * Draws a Block into a buffer. The area is clipped to the buffer and given the block style, the
 * side borders are drawn on the rows between top and bottom, then the bottom and top rows are
 * drawn with their corners, and last the title, cut to the space between the side borders. inner
 * shrinks an area by the padding plus one cell for each bordered side.
 */
#include "tui/block.h"

#include <algorithm>
#include <string_view>

namespace inkra::tui {
namespace {

// Each box-drawing glyph is several UTF-8 bytes but one column wide, hence the width limit of 1
// when it is written.
constexpr std::string_view TOP_LEFT = "┌";
constexpr std::string_view TOP_RIGHT = "┐";
constexpr std::string_view BOTTOM_LEFT = "└";
constexpr std::string_view BOTTOM_RIGHT = "┘";
constexpr std::string_view VERTICAL = "│";
constexpr std::string_view HORIZONTAL = "─";

std::uint16_t side(Borders borders, Borders wanted) {
  return has(borders, wanted) ? 1 : 0;
}

// The sum is taken in int, so it cannot wrap before being capped at 0xFFFF.
std::uint16_t add(std::uint16_t a, std::uint16_t b) {
  return static_cast<std::uint16_t>(std::min(a + b, 0xFFFF));
}

// A row of the top or bottom border, with corners where a side border meets it.
void draw_horizontal(Buffer& buffer, Rect area, std::uint16_t y, bool left, bool right,
                     std::string_view left_corner, std::string_view right_corner,
                     const Style& style) {
  const auto last = static_cast<std::uint16_t>(area.right() - 1);
  for (std::uint16_t x = area.x; x < area.right(); ++x) {
    std::string_view symbol = HORIZONTAL;
    // A corner appears only where that side has a border; otherwise the horizontal line runs to
    // the edge.
    if (x == area.x && left) {
      symbol = left_corner;
    } else if (x == last && right) {
      symbol = right_corner;
    }
    buffer.set_string({x, y}, symbol, style, 1);
  }
}

void draw_title(Buffer& buffer, Rect area, const Block& block) {
  const auto start = add(area.x, side(block.borders, Borders::Left));
  // The max keeps end at or above start, so room cannot wrap. In a one-column area with left and
  // right borders, start is x+1 and end is also x+1, which gives a room of 0.
  const auto end = std::max<std::uint16_t>(
      start, static_cast<std::uint16_t>(area.right() - side(block.borders, Borders::Right)));
  const auto room = static_cast<std::uint16_t>(end - start);
  if (room == 0) return;
  const Line& title = *block.title;
  const std::size_t width = title.width();
  const Alignment alignment = title.alignment.value_or(block.title_alignment);
  const auto offset = static_cast<std::uint16_t>(
      alignment == Alignment::Center && width < room ? (room - width) / 2 : 0);
  const auto x = static_cast<std::uint16_t>(start + offset);
  // title_style covers only the cells the title fills, and set_line then lays the spans' own
  // styles over it.
  const auto shown = static_cast<std::uint16_t>(std::min<std::size_t>(width, room - offset));
  buffer.set_style({x, area.y, shown, 1}, block.title_style);
  buffer.set_line({x, area.y}, title, static_cast<std::uint16_t>(room - offset));
}

}  // namespace

Rect Block::inner(Rect area) const {
  return area.inner({
      .left = add(padding.left, side(borders, Borders::Left)),
      .right = add(padding.right, side(borders, Borders::Right)),
      .top = add(padding.top, side(borders, Borders::Top)),
      .bottom = add(padding.bottom, side(borders, Borders::Bottom)),
  });
}

void Block::render(Rect area, Buffer& buffer) const {
  // Clipping first keeps every row and column below within the buffer.
  area = area.intersection(buffer.area());
  if (area.is_empty()) return;
  buffer.set_style(area, style);

  const bool left = has(borders, Borders::Left);
  const bool right = has(borders, Borders::Right);
  const bool top = has(borders, Borders::Top);
  const bool bottom = has(borders, Borders::Bottom);
  const auto first_row = static_cast<std::uint16_t>(area.y + (top ? 1 : 0));
  // The max keeps the loop empty when a one-row area has both a top and a bottom border.
  const auto end_row = std::max<std::uint16_t>(
      first_row, static_cast<std::uint16_t>(area.bottom() - (bottom ? 1 : 0)));
  for (std::uint16_t y = first_row; y < end_row; ++y) {
    if (left) buffer.set_string({area.x, y}, VERTICAL, border_style, 1);
    if (right) {
      buffer.set_string({static_cast<std::uint16_t>(area.right() - 1), y}, VERTICAL, border_style,
                        1);
    }
  }
  // The bottom is drawn before the top, so in a one-row area both share a row and the top corners
  // win.
  if (bottom) {
    draw_horizontal(buffer, area, static_cast<std::uint16_t>(area.bottom() - 1), left, right,
                    BOTTOM_LEFT, BOTTOM_RIGHT, border_style);
  }
  if (top) draw_horizontal(buffer, area, area.y, left, right, TOP_LEFT, TOP_RIGHT, border_style);
  if (title) draw_title(buffer, area, *this);
}

}  // namespace inkra::tui
