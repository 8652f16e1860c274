/*
 * Draws the main screen's header. A background block goes down first, then a fixed vertical layout
 * of spacer, brand line, tagline, spacer, tab chips and rule. Each line is a list of styled spans
 * handed to draw_line. The brand line right-aligns the blog label with a blank gap worked out from
 * display widths, and the chips come from a fixed table, with the current tab drawn lit.
 */
#include "ui/header.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tui/block.h"
#include "tui/display_width.h"
#include "tui/layout.h"
#include "tui/paragraph.h"
#include "ui/palette.h"
#include "ui/service_text.h"
#include "ui/symbols.h"
#include "ui/text_line.h"

namespace inkra::ui {
namespace {

constexpr std::string_view TAGLINE = "Write, publish, done.";
constexpr std::string_view BRAND = "I N K R A";
constexpr std::string_view INDENT = "  ";

struct TabChip {
  std::string_view key;
  std::string_view label;
  state::MainTab tab;
};

// The chips are drawn in this order; their keys are only text here and handle no input.
constexpr std::array<TabChip, 3> MAIN_TABS = {{{"1", "Posts", state::MainTab::Posts},
                                               {"2", "Tags", state::MainTab::Tags},
                                               {"3", "Stats", state::MainTab::Stats}}};

// Every span carries the header's background, so the cells it covers match the block beneath.
constexpr tui::Style ON_BG{.bg = BG};

// The blog's name as the brand line `width` cells wide ends with it; a "▾" says F4 can
// switch blogs. A line feed in the name shows as U+FFFD, or the name would end short of
// the right edge.
std::string blog_label(const state::App& app, std::size_t width) {
  // With no selected blog the label is empty, and the brand line then draws neither gap nor name.
  const api::Blog* blog = state::selected_blog(app);
  if (blog == nullptr) return {};
  // The whole width is the limit, so the name can nearly fill the line; the gap below then drops
  // to zero rather than wrapping.
  std::string label = service_text(blog->name, width);
  if (app.blogs.size() > 1) label += " \u25BE";
  // Two trailing blanks keep the name off the right edge.
  label += "  ";
  return label;
}

void draw_brand_line(tui::Frame& frame, tui::Rect area, const state::App& app) {
  std::vector<tui::Span> spans{
      tui::Span(std::string(INDENT), ON_BG),
      tui::Span(std::string(BRAND), {.fg = ACCENT, .bg = BG, .modifiers = tui::Modifier::Bold})};
  std::string label = blog_label(app, area.width);
  if (!label.empty()) {
    // INDENT and BRAND are ASCII, so their byte sizes equal their cell widths.
    const std::size_t brand_width = INDENT.size() + BRAND.size();
    // Example: width 60, brand 11 cells and label 10 cells give a gap of 39, so the label ends
    // exactly at the right edge; a label wider than what is left gives a gap of 0.
    const std::size_t gap =
        saturating_sub(saturating_sub(area.width, brand_width), tui::display_width(label));
    spans.emplace_back(std::string(gap, ' '), ON_BG);
    spans.emplace_back(std::move(label), tui::Style{.fg = FG_DIM, .bg = BG});
  }
  draw_line(frame, area, std::move(spans));
}

void draw_tab_chips(tui::Frame& frame, tui::Rect area, state::MainTab current) {
  std::vector<tui::Span> spans{tui::Span(std::string(INDENT), ON_BG)};
  for (std::size_t i = 0; i < MAIN_TABS.size(); ++i) {
    const TabChip& chip = MAIN_TABS[i];
    // Two blanks go between chips and none after the last one.
    if (i > 0) spans.emplace_back(std::string(INDENT), ON_BG);
    std::string text = " " + std::string(chip.key) + " " + std::string(chip.label) + " ";
    const tui::Style style =
        chip.tab == current
            ? tui::Style{.fg = ACCENT, .bg = BORDER, .modifiers = tui::Modifier::Bold}
            : tui::Style{.fg = MUTED, .bg = BG};
    spans.emplace_back(std::move(text), style);
  }
  draw_line(frame, area, std::move(spans));
}

void draw_rule(tui::Frame& frame, tui::Rect area) {
  std::string rule;
  // RULE may be several bytes long, so the reserve is the width times its byte size.
  rule.reserve(std::size_t{area.width} * RULE.size());
  for (std::uint16_t i = 0; i < area.width; ++i) rule += RULE;
  draw_line(frame, area, tui::Span(std::move(rule), {.fg = BORDER, .bg = BG}));
}

}  // namespace

void draw_header(tui::Frame& frame, tui::Rect area, const state::App& app) {
  frame.render_widget(tui::Block{.style = ON_BG}, area);
  // Rows 2 + 1 + 1 + 2 + 1 + 1 make the 8 the main screen gives the header; the first and fourth
  // parts stay blank.
  const std::vector<tui::Rect> parts =
      tui::Layout::vertical({tui::Length(2), tui::Length(1), tui::Length(1), tui::Length(2),
                             tui::Length(1), tui::Length(1)})
          .split(area);
  draw_brand_line(frame, parts[1], app);
  draw_line(frame, parts[2],
            tui::Line({tui::Span(std::string(INDENT), ON_BG),
                       tui::Span(std::string(TAGLINE),
                                 {.fg = MUTED, .bg = BG, .modifiers = tui::Modifier::Italic})}));
  draw_tab_chips(frame, parts[4], app.tab);
  draw_rule(frame, parts[5]);
}

}  // namespace inkra::ui
