/*
 * Draws the welcome menu on a card of fixed height. The card's rows are split into a three-row
 * banner, seven one-row slots and a filler. The prompt goes in slot 1, the menu entries in slots 3
 * to 5 and the Esc hint in slot 7, leaving slots 2 and 6 blank. The entry equal to
 * `app.welcome_index` is shown marked and bold.
 */
#include "ui/welcome.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tui/layout.h"
#include "ui/card.h"
#include "ui/palette.h"

namespace inkra::ui {
namespace {

// Rows of the card: 3 for the banner plus seven single rows plus room for the card's border.
constexpr std::uint16_t CARD_HEIGHT = 12;

// The menu's labels, in the order of `App::welcome_index`.
constexpr std::array<std::string_view, state::WELCOME_ROWS> WELCOME_MENU = {
    "Login with email", "Login with API key", "Create an account"};

// The selected entry gets a "> " mark and bold accent; the others get two blanks so all labels
// line up.
tui::Span menu_entry(std::size_t index, std::size_t selected) {
  const bool is_selected = index == selected;
  std::string text = is_selected ? "> " : "  ";
  text += WELCOME_MENU[index];
  if (is_selected) return {std::move(text), {.fg = ACCENT, .modifiers = tui::Modifier::Bold}};
  return {std::move(text), {.fg = FG_DIM}};
}

}  // namespace

void draw_welcome(tui::Frame& frame, tui::Rect area, const state::App& app) {
  const tui::Rect card = draw_card_background(frame, area, CARD_HEIGHT);
  // `parts[0]` is the banner, `parts[1]` to `parts[7]` are single rows, and `parts[8]` takes any
  // remainder.
  std::vector<tui::Constraint> rows{tui::Length(3)};
  rows.insert(rows.end(), 7, tui::Length(1));
  rows.push_back(tui::Min(0));
  const std::vector<tui::Rect> parts = tui::Layout::vertical(std::move(rows)).split(card);

  draw_banner(frame, parts[0]);
  draw_centered_span(frame, parts[1], {"Welcome! What would you like to do?", {.fg = MUTED}});
  for (std::size_t i = 0; i < WELCOME_MENU.size(); ++i) {
    // Entry `i` lands in row 3 + `i`, so the menu fills rows 3 to 5 between the blank rows 2 and
    // 6.
    draw_centered_span(frame, parts[3 + i], menu_entry(i, app.welcome_index));
  }
  draw_centered_span(frame, parts[7], {"Esc to quit", {.fg = MUTED}});
}

}  // namespace inkra::ui
