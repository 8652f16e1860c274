/*
 * Copies text sent by the service for display, glyph by glyph. Each glyph the unicode helpers mark
 * as replaced becomes U+FFFD, and copying stops once both the cell count and the character count
 * exceed `visible`, so long text is only partly copied.
 */
#include "ui/service_text.h"

#include "base/unicode.h"
#include "base/utf8.h"

namespace inkra::ui {

std::string service_text(std::string_view text, std::size_t visible) {
  std::string shown;
  std::size_t cells = 0;
  std::size_t characters = 0;
  // The loop goes on while either count is within `visible`, so the result can pass it by one
  // glyph; callers cut it further.
  for (std::size_t pos = 0; pos < text.size() && (cells <= visible || characters <= visible);) {
    const unicode::Glyph glyph = unicode::next_glyph(text, pos);
    const std::string_view bytes = text.substr(pos, glyph.length);
    if (glyph.replaced) {
      utf8::append(shown, utf8::REPLACEMENT);
      ++characters;
    } else {
      shown.append(bytes);
      characters += utf8::char_count(bytes);
    }
    cells += static_cast<std::size_t>(glyph.width);
    pos += glyph.length;
  }
  return shown;
}

}  // namespace inkra::ui
