#include "tui/test_backend.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "base/unicode.h"

namespace inkra::tui {
namespace {

// The numeric parameters of a control sequence; an empty one counts as 0.
std::vector<unsigned> parse_parameters(std::string_view text) {
  std::vector<unsigned> values;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(text.find(';', start), text.size());
    unsigned value = 0;
    std::from_chars(text.data() + start, text.data() + end, value);
    values.push_back(value);
    if (end == text.size()) return values;
    start = end + 1;
  }
}

}  // namespace

TestBackend::TestBackend(std::uint16_t width, std::uint16_t height)
    : screen_(Rect{0, 0, width, height}) {}

Result<Size> TestBackend::size() {
  return Size{screen_.area().width, screen_.area().height};
}

void TestBackend::resize(std::uint16_t width, std::uint16_t height) {
  const std::uint16_t lost_rows =
      static_cast<std::uint16_t>(std::max(0, screen_.area().height - height));
  cursor_.y = static_cast<std::uint16_t>(std::max(0, cursor_.y - lost_rows));
  cursor_.x = std::min(cursor_.x, static_cast<std::uint16_t>(std::max(0, width - 1)));
  screen_.resize({0, 0, width, height});
}

void TestBackend::draw_as(std::string symbol, std::uint16_t columns) {
  drawn_widths_[std::move(symbol)] = columns;
}

std::string TestBackend::take_written() {
  return std::exchange(written_, {});
}

std::optional<Position> TestBackend::cursor() const {
  if (!cursor_visible_) return std::nullopt;
  return cursor_;
}

Status TestBackend::write(std::string_view bytes) {
  if (fail_writes_) return fail("The test screen refused the write");
  written_ += bytes;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (bytes[pos] == '\x1b') {
      if (pos + 1 >= bytes.size() || bytes[pos + 1] != '[') {
        pos += 2;
        continue;
      }
      std::size_t end = pos + 2;
      while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
      if (end >= bytes.size()) break;
      apply_csi(bytes.substr(pos + 2, end - pos - 2), bytes[end]);
      pos = end + 1;
      continue;
    }
    const std::size_t end = std::min(bytes.find('\x1b', pos), bytes.size());
    print(bytes.substr(pos, end - pos));
    pos = end;
  }
  return {};
}

void TestBackend::print(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const unicode::Glyph glyph = unicode::next_glyph(text, at);
    const std::string_view symbol = text.substr(at, glyph.length);
    at += glyph.length;
    const std::uint16_t start = cursor_.x;
    const auto drawn = drawn_widths_.find(symbol);
    if (drawn == drawn_widths_.end()) {
      cursor_.x = screen_.set_string(cursor_, symbol, pen_, 0xFFFF);
    } else {
      for (std::uint16_t i = 0; i < drawn->second; ++i) {
        Cell* cell = screen_.cell({static_cast<std::uint16_t>(start + i), cursor_.y});
        if (cell == nullptr) break;
        cell->symbol = i == 0 ? std::string(symbol) : std::string();
        cursor_.x = static_cast<std::uint16_t>(start + i + 1);
      }
    }
    // A terminal replaces a cell's attributes instead of laying them over the old ones.
    for (std::uint16_t x = start; x < cursor_.x; ++x) screen_.cell({x, cursor_.y})->style = pen_;
  }
}

void TestBackend::apply_csi(std::string_view parameters, char final_byte) {
  if (!parameters.empty() && parameters.front() == '?') {
    if (parameters == "?25") {
      if (final_byte == 'h') cursor_visible_ = true;
      if (final_byte == 'l') cursor_visible_ = false;
    }
    return;
  }
  const std::vector<unsigned> values = parse_parameters(parameters);
  if (final_byte == 'H') {
    const auto at = [&](std::size_t i, std::uint16_t size) {
      const unsigned one_based = i < values.size() && values[i] > 0 ? values[i] : 1;
      return static_cast<std::uint16_t>(std::min<unsigned>(one_based - 1, size - 1u));
    };
    cursor_ = {at(1, screen_.area().width), at(0, screen_.area().height)};
  } else if (final_byte == 'J' && values.front() == 2) {
    screen_.reset();
  } else if (final_byte == 'm') {
    apply_sgr(parameters);
  }
}

void TestBackend::apply_sgr(std::string_view parameters) {
  const std::vector<unsigned> values = parse_parameters(parameters);
  for (std::size_t i = 0; i < values.size(); ++i) {
    switch (values[i]) {
      case 0:
        pen_ = {};
        break;
      case 1:
        pen_.modifiers = pen_.modifiers | Modifier::Bold;
        break;
      case 3:
        pen_.modifiers = pen_.modifiers | Modifier::Italic;
        break;
      case 7:
        pen_.modifiers = pen_.modifiers | Modifier::Reversed;
        break;
      case 38:
      case 48:
        if (i + 4 < values.size() && values[i + 1] == 2) {
          const Color c = rgb(static_cast<std::uint8_t>(values[i + 2]),
                              static_cast<std::uint8_t>(values[i + 3]),
                              static_cast<std::uint8_t>(values[i + 4]));
          (values[i] == 38 ? pen_.fg : pen_.bg) = c;
          i += 4;
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace inkra::tui
