/*
 * Builds the editor's header line from the App record: the brand, a separator, the post title
 * shortened to fit, a padding gap and a status badge pushed to the right edge. draw_editor_header
 * fills the whole area with the background and then draws the assembled line on the area's last
 * row. header_title shortens the title by bytes, and push_title passes the result on to
 * service_text.
 */
#include "editor/editor_header.h"

#include <utility>
#include <vector>

#include "base/utf8.h"
#include "tui/block.h"
#include "tui/display_width.h"
#include "ui/palette.h"
#include "ui/service_text.h"
#include "ui/symbols.h"
#include "ui/text_line.h"

namespace inkra::editor {
namespace {

// Columns of the header the title leaves to the brand and the badge.
constexpr std::size_t HEADER_RESERVE = 40;

// Every span carries the header background, so the gap and the badge blend with the block filled
// first.
tui::Style on_bg(tui::Color fg, tui::Modifier modifiers = tui::Modifier::None) {
  return {.fg = fg, .bg = ui::BG, .modifiers = modifiers};
}

struct StatusBadge {
  std::string_view text;
  tui::Color colour;
};

// The header's badge: for a new post, a published one, and one of any other status.
constexpr StatusBadge STATUS_BADGES[] = {
    {"\u25CB new ", ui::MUTED}, {"\u25CF published ", ui::GREEN}, {"\u25CB draft ", ui::MUTED}};

tui::Span status_badge(const state::App& app) {
  // A row index into STATUS_BADGES: 0 with no open post, 1 when it is published, and 2 for any
  // other status.
  const std::size_t row = !app.current_post ? 0 : api::is_published(*app.current_post) ? 1 : 2;
  const StatusBadge& badge = STATUS_BADGES[row];
  return {std::string(badge.text), on_bg(badge.colour)};
}

// The byte budget is width minus HEADER_RESERVE, saturating at zero. Below a width of 44 it falls
// under 4, and header_title then returns the title whole.
void push_title(std::vector<tui::Span>& spans, const std::string& title, std::uint16_t width) {
  if (title.empty()) {
    spans.emplace_back("New Post", on_bg(ui::MUTED, tui::Modifier::Italic));
    spans.emplace_back("  (F1 to set title & tags)", on_bg(ui::MUTED));
    return;
  }
  // Cut by its own bytes, then made safe to draw: a line feed must not end the header.
  spans.emplace_back(
      ui::service_text(header_title(title, ui::saturating_sub(width, HEADER_RESERVE)), width),
      on_bg(ui::FG, tui::Modifier::Bold));
}

}  // namespace

std::string header_title(std::string_view title, std::size_t max_bytes) {
  // Example: "héllo world" (12 bytes) with max_bytes 6 keeps h, é, l, l (5 bytes), because adding
  // o would make 6 > 5. The result is "héll" followed by the ellipsis.
  if (title.size() <= max_bytes || max_bytes < 4) return std::string(title);
  std::size_t cut = 0;
  while (cut < title.size()) {
    // Stepping by each decoded character's length lets the cut fall only between characters, never
    // inside a multi-byte one.
    const std::size_t next = cut + utf8::decode(title, cut).length;
    if (next > max_bytes - 1) break;
    cut = next;
  }
  return std::string(title.substr(0, cut)) + std::string(ui::ELLIPSIS);
}

void draw_editor_header(tui::Frame& frame, tui::Rect area, const state::App& app) {
  // The fill comes before the height check, so both rows get the background even when nothing else
  // is drawn.
  frame.render_widget(tui::Block{.style = {.bg = ui::BG}}, area);
  if (area.height == 0) return;
  tui::Line line;
  line.style = {.bg = ui::BG};
  std::vector<tui::Span>& spans = line.spans;
  spans.emplace_back("  ", on_bg(ui::BG));
  spans.emplace_back("I N K R A", on_bg(ui::ACCENT, tui::Modifier::Bold));
  spans.emplace_back(" \u203A ", on_bg(ui::MUTED));
  push_title(spans, app.post_title, area.width);
  tui::Span badge = status_badge(app);
  const std::size_t gap =
      ui::saturating_sub(ui::saturating_sub(area.width, line.width()), badge.width());
  spans.emplace_back(std::string(gap, ' '), on_bg(ui::BG));
  spans.push_back(std::move(badge));
  // The line goes on the bottom row. The height-zero return above keeps y + height - 1 from
  // wrapping.
  const tui::Rect last_row{area.x, static_cast<std::uint16_t>(area.y + area.height - 1), area.width,
                           1};
  ui::draw_line(frame, last_row, std::move(line));
}

}  // namespace inkra::editor
