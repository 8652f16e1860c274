#include "tui/input_decoder.h"

#include <algorithm>
#include <optional>

#include "base/utf8.h"
#include "tui/input_sequences.h"

namespace inkra::tui {

namespace {

constexpr char ESC = '\x1b';
constexpr std::string_view PASTE_END = "\x1b[201~";
constexpr std::size_t LEGACY_MOUSE_LENGTH = 6;  // ESC [ M and three bytes

// What the bytes at the front of the input make.
struct Step {
  enum class Kind { Event, Drop, Incomplete, PasteStart };
  Kind kind = Kind::Drop;
  std::size_t length = 0;
  std::optional<Event> event;
};

Step event_step(Event event, std::size_t length) {
  return {Step::Kind::Event, length, std::move(event)};
}
Step drop_step(std::size_t length) {
  return {Step::Kind::Drop, length, std::nullopt};
}
Step incomplete_step() {
  return {Step::Kind::Incomplete, 0, std::nullopt};
}

unsigned char byte_at(std::string_view in, std::size_t index) {
  return static_cast<unsigned char>(in[index]);
}

// The byte count a UTF-8 lead byte announces; 0 for a byte that cannot lead.
std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// A key that is not an escape sequence: one byte, or one UTF-8 character.
Step plain_step(std::string_view in, bool at_end) {
  const unsigned char lead = byte_at(in, 0);
  if (lead < 0x80) return event_step(detail::byte_key(lead), 1);
  const std::size_t length = utf8_length(lead);
  if (length == 0) return drop_step(1);
  if (in.size() < length && !at_end) {
    const bool continuing = std::all_of(in.begin() + 1, in.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    });
    if (continuing) return incomplete_step();
  }
  const utf8::Decoded decoded = utf8::decode(in, 0);
  // C1 controls are no keys: a terminal sends none as characters.
  if (!decoded.valid || utf8::is_control(decoded.code_point)) return drop_step(decoded.length);
  return event_step(KeyEvent{KeyCode::character(decoded.code_point)}, decoded.length);
}

Step alt_key_step(char32_t c, Modifiers extra, std::size_t length) {
  return event_step(KeyEvent{KeyCode::character(c), Modifiers::Alt | extra}, length);
}

Step esc_key_step() {
  return event_step(KeyEvent{KeyCode::of(KeyKind::Esc)}, 1);
}

// `ESC [` and what follows it.
Step control_sequence_step(std::string_view in, bool at_end) {
  if (in.size() == 2) return at_end ? alt_key_step(U'[', Modifiers::None, 2) : incomplete_step();
  if (in[2] == '[') {  // the Linux console's F1 to F5: ESC [ [ A to ESC [ [ E
    if (in.size() == 3) return at_end ? alt_key_step(U'[', Modifiers::None, 2) : incomplete_step();
    if (in[3] >= 'A' && in[3] <= 'E') {
      return event_step(KeyEvent{KeyCode::function(static_cast<std::uint8_t>(in[3] - 'A' + 1))}, 4);
    }
    return alt_key_step(U'[', Modifiers::None, 2);
  }
  if (in[2] == 'M') {
    // A terminal without SGR reports sends the old form, whose three bytes would otherwise
    // be typed into the text.
    if (in.size() < LEGACY_MOUSE_LENGTH) return at_end ? drop_step(in.size()) : incomplete_step();
    auto event = detail::legacy_mouse_event(in.substr(3, 3));
    if (!event) return drop_step(LEGACY_MOUSE_LENGTH);
    return event_step(std::move(*event), LEGACY_MOUSE_LENGTH);
  }
  std::size_t end = 2;
  while (end < in.size() && byte_at(in, end) >= 0x20 && byte_at(in, end) <= 0x3F) ++end;
  if (end == in.size()) return at_end ? drop_step(end) : incomplete_step();
  const unsigned char final = byte_at(in, end);
  if (final < 0x40 || final > 0x7E) {
    // Not a sequence after all: ESC [ alone was Alt+[, and a broken one goes.
    return end == 2 ? alt_key_step(U'[', Modifiers::None, 2) : drop_step(end);
  }
  const std::string_view body = in.substr(2, end - 2);
  if (body == "200" && final == '~') return {Step::Kind::PasteStart, end + 1, std::nullopt};
  auto event = detail::control_sequence_event(body, static_cast<char>(final));
  if (!event) return drop_step(end + 1);
  return event_step(std::move(*event), end + 1);
}

// `ESC O` and what follows it.
Step ss3_step(std::string_view in, bool at_end) {
  if (in.size() == 2) return at_end ? alt_key_step(U'O', Modifiers::Shift, 2) : incomplete_step();
  std::size_t end = 2;
  while (end < in.size() && in[end] >= '0' && in[end] <= '9') ++end;
  if (end == in.size()) return at_end ? drop_step(end) : incomplete_step();
  const unsigned char final = byte_at(in, end);
  if (final < 0x40 || final > 0x7E) {
    return end == 2 ? alt_key_step(U'O', Modifiers::Shift, 2) : drop_step(end);
  }
  const auto key = detail::ss3_key(in.substr(2, end - 2), static_cast<char>(final));
  if (!key) return drop_step(end + 1);
  return event_step(*key, end + 1);
}

// Adds Alt to a key that followed an ESC; anything else leaves that ESC as the Esc key.
Step with_alt(Step inner) {
  if (inner.kind == Step::Kind::Incomplete) return inner;
  if (inner.kind == Step::Kind::Event) {
    if (auto* key = std::get_if<KeyEvent>(&*inner.event)) {
      key->modifiers = key->modifiers | Modifiers::Alt;
      return event_step(*key, inner.length + 1);
    }
  }
  return esc_key_step();
}

// Input starting with ESC. `alt_allowed` is false inside an Alt prefix, so a run of ESC
// bytes is taken two at a time rather than nested without bound.
Step escape_step(std::string_view in, bool at_end, bool alt_allowed) {
  if (in.size() == 1) return at_end ? esc_key_step() : incomplete_step();
  switch (in[1]) {
    case '[':
      return control_sequence_step(in, at_end);
    case 'O':
      return ss3_step(in, at_end);
    case ESC:
      if (!alt_allowed) return esc_key_step();
      return with_alt(escape_step(in.substr(1), at_end, false));
    default:
      return with_alt(plain_step(in.substr(1), at_end));
  }
}

Step next_step(std::string_view in, bool at_end) {
  return in[0] == ESC ? escape_step(in, at_end, true) : plain_step(in, at_end);
}

}  // namespace

void InputDecoder::feed(std::string_view bytes, std::vector<Event>& out) {
  waiting_.append(bytes);
  decode(false, out);
}

void InputDecoder::flush(std::vector<Event>& out) {
  decode(true, out);
  // A paste whose end never came must not swallow every later key.
  if (in_paste_) end_paste(out);
}

void InputDecoder::decode(bool at_end, std::vector<Event>& out) {
  std::size_t position = 0;
  while (position < waiting_.size()) {
    const std::string_view rest = std::string_view(waiting_).substr(position);
    if (in_paste_) {
      position += take_paste(rest, out);
      continue;
    }
    // Only a sequence's first MAX_SEQUENCE bytes are looked at, and when that many are
    // there the sequence is decided on them: how reads split the input changes nothing.
    const bool window_full = rest.size() >= MAX_SEQUENCE;
    const Step step = next_step(rest.substr(0, MAX_SEQUENCE), at_end || window_full);
    if (step.kind == Step::Kind::Incomplete) break;
    position += step.length;
    if (step.kind == Step::Kind::Event) out.push_back(std::move(*step.event));
    if (step.kind == Step::Kind::PasteStart) {
      in_paste_ = true;
      paste_.clear();
      end_matched_ = 0;
    }
  }
  waiting_.erase(0, position);
}

std::size_t InputDecoder::take_paste(std::string_view bytes, std::vector<Event>& out) {
  const auto keep = [this](std::string_view text) {
    paste_.append(text.substr(0, MAX_PASTE - std::min(MAX_PASTE, paste_.size())));
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char byte = bytes[i];
    if (byte == PASTE_END[end_matched_]) {
      if (++end_matched_ == PASTE_END.size()) {
        end_matched_ = 0;
        end_paste(out);
        return i + 1;
      }
      continue;
    }
    // The marker has no repeated prefix, so a mismatch only ever restarts it at an ESC.
    keep(PASTE_END.substr(0, end_matched_));
    end_matched_ = byte == ESC ? 1 : 0;
    if (end_matched_ == 0) keep(std::string_view(&byte, 1));
  }
  return bytes.size();
}

void InputDecoder::end_paste(std::vector<Event>& out) {
  if (end_matched_ > 0) {
    paste_.append(PASTE_END.substr(0, end_matched_));
    paste_.resize(std::min(paste_.size(), MAX_PASTE));
  }
  out.push_back(PasteEvent{utf8::to_valid(paste_)});
  in_paste_ = false;
  end_matched_ = 0;
  paste_.clear();
  paste_.shrink_to_fit();
}

}  // namespace inkra::tui
