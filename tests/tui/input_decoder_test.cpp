/*
 * Tests InputDecoder, which turns raw terminal bytes into key, mouse, focus and paste events. feed
 * decodes what it can and holds back an incomplete sequence, and pending reports such held bytes.
 * flush is called once input has gone quiet and settles them, so a lone ESC becomes the Esc key
 * only then. The tables run each byte string through one feed and one flush. Other tests split
 * input across reads, cap paste and sequence length, and check that malformed input is dropped
 * while decoding carries on.
 */
#include "tui/input_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace inkra::tui {

// Readable failure messages for the event tables.
void PrintTo(const Event& event, std::ostream* os) {
  // PrintTo sits in the events' namespace so that GoogleTest finds it by argument-dependent
  // lookup. Fields are printed as numbers. Anything that is not a key, mouse or focus event is
  // taken to be a paste, and std::get would throw bad_variant_access for any other alternative.
  if (const auto* key = std::get_if<KeyEvent>(&event)) {
    *os << "Key{kind " << static_cast<int>(key->code.kind) << " ch U+" << std::hex
        << static_cast<std::uint32_t>(key->code.ch) << std::dec << " F"
        << static_cast<int>(key->code.number) << " mods " << static_cast<int>(key->modifiers)
        << "}";
  } else if (const auto* mouse = std::get_if<MouseEvent>(&event)) {
    *os << "Mouse{kind " << static_cast<int>(mouse->kind) << " button "
        << static_cast<int>(mouse->button) << " at " << mouse->column << "," << mouse->row
        << " mods " << static_cast<int>(mouse->modifiers) << "}";
  } else if (const auto* focus = std::get_if<FocusEvent>(&event)) {
    *os << "Focus{" << (focus->gained ? "gained" : "lost") << "}";
  } else {
    *os << "Paste{\"" << std::get<PasteEvent>(event).text << "\"}";
  }
}

namespace {

constexpr Modifiers NONE = Modifiers::None;
constexpr Modifiers SHIFT = Modifiers::Shift;
constexpr Modifiers CTRL = Modifiers::Control;
constexpr Modifiers ALT = Modifiers::Alt;

// These build the expected events, with no modifiers unless given.
Event key(KeyKind kind, Modifiers modifiers = NONE) {
  return KeyEvent{KeyCode::of(kind), modifiers};
}
Event ch(char32_t c, Modifiers modifiers = NONE) {
  return KeyEvent{KeyCode::character(c), modifiers};
}
Event fn(std::uint8_t number, Modifiers modifiers = NONE) {
  return KeyEvent{KeyCode::function(number), modifiers};
}
Event mouse(MouseKind kind, MouseButton button, std::uint16_t column, std::uint16_t row,
            Modifiers modifiers = NONE) {
  return MouseEvent{kind, button, column, row, modifiers};
}

// Every event of `bytes` given in one read, with nothing after them.
std::vector<Event> decode_all(std::string_view bytes) {
  // Feeds every byte in one read, then flushes as if the input had gone quiet, so a trailing ESC
  // or cut sequence is settled. Nothing may remain pending afterwards.
  InputDecoder decoder;
  std::vector<Event> events;
  decoder.feed(bytes, events);
  decoder.flush(events);
  EXPECT_FALSE(decoder.pending());
  return events;
}

struct Row {
  std::string bytes;
  std::vector<Event> events;
};

void expect_rows(const std::vector<Row>& rows) {
  for (const auto& row : rows) {
    // The input is printed escaped, since most rows hold control bytes.
    EXPECT_EQ(decode_all(row.bytes), row.events) << ::testing::PrintToString(row.bytes);
  }
}

// Uppercase letters carry Shift. CR is Enter while LF is Ctrl+J, and DEL is Backspace while 0x08
// is Ctrl+H. NUL has a key of its own, and a lone ESC becomes Esc only through the flush.
TEST(InputDecoder, SingleBytes) {
  expect_rows({
      {"a", {ch('a')}},
      {"A", {ch('A', SHIFT)}},
      {"1", {ch('1')}},
      {" ", {ch(' ')}},
      {"~", {ch('~')}},
      {"\r", {key(KeyKind::Enter)}},
      {"\n", {ch('j', CTRL)}},
      {"\t", {key(KeyKind::Tab)}},
      {"\x7f", {key(KeyKind::Backspace)}},
      {"\x08", {ch('h', CTRL)}},
      {std::string(1, '\0'), {key(KeyKind::Null)}},
      {"\x01", {ch('a', CTRL)}},
      {"\x03", {ch('c', CTRL)}},
      {"\x1a", {ch('z', CTRL)}},
      {"\x1c", {ch('4', CTRL)}},
      {"\x1f", {ch('7', CTRL)}},
      {"\x1b", {key(KeyKind::Esc)}},
  });
}

// Characters of two, three and four bytes each come out as one event, also when run together.
TEST(InputDecoder, Utf8Characters) {
  expect_rows({
      {"é", {ch(U'é')}},
      {"€", {ch(U'€')}},
      {"😀", {ch(U'😀')}},
      {"aé€😀", {ch('a'), ch(U'é'), ch(U'€'), ch(U'😀')}},
  });
}

// A bad byte or cut sequence is dropped, and the next byte starts fresh. In "\xc3x" the missing
// continuation byte is x itself, which still decodes. An ESC that cuts a sequence becomes the Esc
// key. Overlong forms, surrogates, code points above U+10FFFF and C1 controls encoded as
// characters give nothing.
TEST(InputDecoder, InvalidUtf8IsDroppedAndDecodingGoesOn) {
  expect_rows({
      {"\xff", {}},
      {"\x80x", {ch('x')}},
      {"\xc3x", {ch('x')}},          // lead byte cut off by another character
      {"\xe2\x82", {}},              // truncated at the end of the input
      {"\xc0\xafz", {ch('z')}},      // overlong '/'
      {"\xed\xa0\x80q", {ch('q')}},  // a surrogate
      {"\xf4\x90\x80\x80", {}},      // above U+10FFFF
      {"\xc2\x85", {}},              // C1 control as a character
      {"\xe2\x82\x1b", {key(KeyKind::Esc)}},
  });
}

// ESC before a key adds Alt to it. '[' or 'O' after ESC count as Alt when nothing completes a
// sequence: "\x1b[" alone is Alt+[, and "\x1b[\r" is Alt+[ then Enter. Two ESCs give Alt+Esc, or
// Alt plus the sequence that follows them. ESC before an invalid byte stays plain Esc.
TEST(InputDecoder, AltIsAnEscPrefix) {
  expect_rows({
      {"\x1b"
       "a",
       {ch('a', ALT)}},
      {"\x1b"
       "B",
       {ch('B', SHIFT | ALT)}},
      {"\x1b"
       "d",
       {ch('d', ALT)}},
      {"\x1b\x7f", {key(KeyKind::Backspace, ALT)}},
      {"\x1b\r", {key(KeyKind::Enter, ALT)}},
      {"\x1b\x01", {ch('a', CTRL | ALT)}},
      {"\x1b"
       "é",
       {ch(U'é', ALT)}},
      {"\x1b"
       "<",
       {ch('<', ALT)}},
      {"\x1b"
       "]",
       {ch(']', ALT)}},
      {"\x1b[", {ch('[', ALT)}},
      {"\x1bO", {ch('O', SHIFT | ALT)}},
      {"\x1b\x1b", {key(KeyKind::Esc, ALT)}},
      {"\x1b\x1b\x1b", {key(KeyKind::Esc, ALT), key(KeyKind::Esc)}},
      {"\x1b\x1b[A", {key(KeyKind::Up, ALT)}},
      {"\x1b\xff", {key(KeyKind::Esc)}},
      {"\x1b[\r", {ch('[', ALT), key(KeyKind::Enter)}},
      {"\x1b[[", {ch('[', ALT), ch('[')}},
  });
}

// The bracket and O forms of the arrows, Home and End decode alike, and Home and End each have two
// numbered codes. An unmapped final letter gives KeyKind::Other. BackTab comes with Shift set.
TEST(InputDecoder, CursorAndEditingKeys) {
  expect_rows({
      {"\x1b[A", {key(KeyKind::Up)}},
      {"\x1b[B", {key(KeyKind::Down)}},
      {"\x1b[C", {key(KeyKind::Right)}},
      {"\x1b[D", {key(KeyKind::Left)}},
      {"\x1b[H", {key(KeyKind::Home)}},
      {"\x1b[F", {key(KeyKind::End)}},
      {"\x1bOA", {key(KeyKind::Up)}},
      {"\x1bOD", {key(KeyKind::Left)}},
      {"\x1bOH", {key(KeyKind::Home)}},
      {"\x1bOF", {key(KeyKind::End)}},
      {"\x1b[1~", {key(KeyKind::Home)}},
      {"\x1b[7~", {key(KeyKind::Home)}},
      {"\x1b[4~", {key(KeyKind::End)}},
      {"\x1b[8~", {key(KeyKind::End)}},
      {"\x1b[2~", {key(KeyKind::Insert)}},
      {"\x1b[3~", {key(KeyKind::Delete)}},
      {"\x1b[5~", {key(KeyKind::PageUp)}},
      {"\x1b[6~", {key(KeyKind::PageDown)}},
      {"\x1b[Z", {key(KeyKind::BackTab, SHIFT)}},
      {"\x1b[E", {key(KeyKind::Other)}},
  });
}

// F1 to F4 come in three forms: O plus a letter, a number before '~', and a doubled bracket. The
// numbered form skips 16 and 22, so 17 is F6 and 23 is F11.
TEST(InputDecoder, FunctionKeysInEveryForm) {
  expect_rows({
      {"\x1bOP", {fn(1)}},    {"\x1bOQ", {fn(2)}},    {"\x1bOR", {fn(3)}},    {"\x1bOS", {fn(4)}},
      {"\x1b[11~", {fn(1)}},  {"\x1b[12~", {fn(2)}},  {"\x1b[13~", {fn(3)}},  {"\x1b[14~", {fn(4)}},
      {"\x1b[15~", {fn(5)}},  {"\x1b[[A", {fn(1)}},   {"\x1b[[C", {fn(3)}},   {"\x1b[[E", {fn(5)}},
      {"\x1b[17~", {fn(6)}},  {"\x1b[18~", {fn(7)}},  {"\x1b[19~", {fn(8)}},  {"\x1b[20~", {fn(9)}},
      {"\x1b[21~", {fn(10)}}, {"\x1b[23~", {fn(11)}}, {"\x1b[24~", {fn(12)}},
  });
}

// The modifier parameter is one more than a bit set of Shift 1, Alt 2 and Ctrl 4. For example, 6
// minus 1 is 5, which is Shift and Ctrl. The parameter applies to letter finals, to '~' keys, and
// to the O form, where the digit stands before the letter. 1 means no modifier, and a
// sub-parameter after a colon is skipped.
TEST(InputDecoder, XtermModifierParameters) {
  expect_rows({
      {"\x1b[1;2A", {key(KeyKind::Up, SHIFT)}},
      {"\x1b[1;3B", {key(KeyKind::Down, ALT)}},
      {"\x1b[1;5A", {key(KeyKind::Up, CTRL)}},
      {"\x1b[1;5D", {key(KeyKind::Left, CTRL)}},
      {"\x1b[1;6C", {key(KeyKind::Right, SHIFT | CTRL)}},
      {"\x1b[1;7H", {key(KeyKind::Home, ALT | CTRL)}},
      {"\x1b[1;8F", {key(KeyKind::End, SHIFT | ALT | CTRL)}},
      {"\x1b[3;3~", {key(KeyKind::Delete, ALT)}},
      {"\x1b[5;5~", {key(KeyKind::PageUp, CTRL)}},
      {"\x1b[1;2P", {fn(1, SHIFT)}},
      {"\x1b[1;5S", {fn(4, CTRL)}},
      {"\x1b[15;2~", {fn(5, SHIFT)}},
      {"\x1b[24;5~", {fn(12, CTRL)}},
      {"\x1bO5A", {key(KeyKind::Up, CTRL)}},
      {"\x1bO2P", {fn(1, SHIFT)}},
      {"\x1b[1;5:1A", {key(KeyKind::Up, CTRL)}},  // a sub-parameter is ignored
      {"\x1b[1;1A", {key(KeyKind::Up)}},
  });
}

// SGR reports carry a button code, then a 1-based column and row, with M for press and m for
// release; events hold 0-based positions. Adding 32 marks motion, where button 3 means none. 64 to
// 67 are the wheels, and 4, 8 and 16 add Shift, Alt and Ctrl. A huge column is clamped to 0xFFFF,
// and a 0 stays 0. In the legacy form, \xff gives 255-32-1 = 222, and only three bytes are read,
// so the next byte decodes as a key.
TEST(InputDecoder, MouseReports) {
  using K = MouseKind;
  using B = MouseButton;
  expect_rows({
      {"\x1b[<0;1;1M", {mouse(K::Down, B::Left, 0, 0)}},
      {"\x1b[<0;10;5m", {mouse(K::Up, B::Left, 9, 4)}},
      {"\x1b[<1;3;4M", {mouse(K::Down, B::Middle, 2, 3)}},
      {"\x1b[<2;3;4M", {mouse(K::Down, B::Right, 2, 3)}},
      {"\x1b[<32;7;8M", {mouse(K::Drag, B::Left, 6, 7)}},
      {"\x1b[<35;7;8M", {mouse(K::Moved, B::None, 6, 7)}},
      {"\x1b[<64;2;2M", {mouse(K::ScrollUp, B::None, 1, 1)}},
      {"\x1b[<65;2;2M", {mouse(K::ScrollDown, B::None, 1, 1)}},
      {"\x1b[<66;2;2M", {mouse(K::ScrollLeft, B::None, 1, 1)}},
      {"\x1b[<67;2;2M", {mouse(K::ScrollRight, B::None, 1, 1)}},
      {"\x1b[<4;1;1M", {mouse(K::Down, B::Left, 0, 0, SHIFT)}},
      {"\x1b[<8;1;1M", {mouse(K::Down, B::Left, 0, 0, ALT)}},
      {"\x1b[<16;1;1M", {mouse(K::Down, B::Left, 0, 0, CTRL)}},
      {"\x1b[<0;300;200M", {mouse(K::Down, B::Left, 299, 199)}},
      {"\x1b[<0;99999999999;0M", {mouse(K::Down, B::Left, 0xFFFF, 0)}},
      {"\x1b[<128;1;1M", {}},
      {"\x1b[<0;1M", {}},
      {"\x1b[<0;1;1X", {}},
      // The legacy form, as the Linux console sends it: each byte is 32 plus the value.
      {"\x1b[M !!", {mouse(K::Down, B::Left, 0, 0)}},
      {"\x1b[M#(%", {mouse(K::Up, B::None, 7, 4)}},
      {"\x1b[M`!!x", {mouse(K::ScrollUp, B::None, 0, 0), ch('x')}},
      {"\x1b[M0\xff\xff", {mouse(K::Down, B::Left, 222, 222, CTRL)}},
      {"\x1b[M\xa0!!", {}},
      {"\x1b[M !", {}},  // cut off when the input goes quiet
  });
}

// Focus in and out become FocusEvent. A well-formed but unknown sequence, a lone paste end
// included, is swallowed whole, so its bytes do not turn into keys: "\x1b[1;5x" leaves only 'a'. A
// control byte inside a sequence ends it and is decoded itself, so 0x07 gives Ctrl+G and then z
// follows.
TEST(InputDecoder, FocusAndUnknownSequences) {
  expect_rows({
      {"\x1b[I", {FocusEvent{true}}},
      {"\x1b[O", {FocusEvent{false}}},
      {"\x1b[99~", {}},
      {"\x1b[?1;2c", {}},
      {"\x1b[1;5x"
       "a",
       {ch('a')}},
      {"\x1bOx", {}},
      {"\x1b[201~", {}},
      {"\x1b[12", {}},  // unfinished when the input goes quiet
      {"\x1b[1;\x07z", {ch('g', CTRL), ch('z')}},
  });
}

TEST(InputDecoder, BracketedPaste) {
  // Between the start and end markers everything is taken literally, escape sequences and CR
  // included, and bytes after the end marker decode as usual. An invalid byte becomes U+FFFD. A
  // paste cut off by quiet input is delivered with what arrived, including the partial end marker.
  expect_rows({
      {"\x1b[200~hello\x1b[201~", {PasteEvent{"hello"}}},
      {"\x1b[200~\x1b[201~", {PasteEvent{""}}},
      {"\x1b[200~a\x1b[A\rb\x1b[201~x", {PasteEvent{"a\x1b[A\rb"}, ch('x')}},
      {"\x1b[200~\x1b[20\x1b[201~", {PasteEvent{"\x1b[20"}}},
      {"\x1b[200~\xff!\x1b[201~", {PasteEvent{"\uFFFD!"}}},
      {"\x1b[200~cut off\x1b[2", {PasteEvent{"cut off\x1b[2"}}},
  });
}

// Bytes beyond MAX_PASTE are discarded while the decoder still watches for the end marker, so the
// key after it decodes normally.
TEST(InputDecoder, APasteKeepsAtMostItsLimit) {
  const std::string text(InputDecoder::MAX_PASTE + 1000, 'p');
  const auto events = decode_all("\x1b[200~" + text + "\x1b[201~q");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(std::get<PasteEvent>(events[0]).text, text.substr(0, InputDecoder::MAX_PASTE));
  EXPECT_EQ(events[1], ch('q'));
}

// Whether ESC is the Esc key or an Alt prefix depends on timing, so feed holds it and pending
// stays true until the next byte or a flush decides.
TEST(InputDecoder, ALoneEscWaitsUntilTheInputGoesQuiet) {
  InputDecoder decoder;
  std::vector<Event> events;
  decoder.feed("\x1b", events);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(decoder.pending());
  decoder.feed("x", events);  // a byte in time makes it Alt+x
  EXPECT_EQ(events, (std::vector<Event>{ch('x', ALT)}));
  EXPECT_FALSE(decoder.pending());

  events.clear();
  decoder.feed("\x1b", events);
  decoder.flush(events);  // no byte in time: the Esc key
  EXPECT_EQ(events, (std::vector<Event>{key(KeyKind::Esc)}));
  EXPECT_FALSE(decoder.pending());

  events.clear();
  decoder.flush(events);  // nothing waiting: nothing to decide
  EXPECT_TRUE(events.empty());
}

// Each input is cut at every byte, and the two halves are fed separately with no flush between.
// The result must match a single read and leave nothing pending, so a split sequence is never
// misread as Esc or Alt.
TEST(InputDecoder, SequencesSplitAcrossReadsDecodeAsWhole) {
  const std::string inputs[] = {
      "\x1b[1;5A",
      "\x1b[<0;12;34M",
      "\x1b[M !!",
      "\x1b[24~",
      "\x1bOP",
      "\x1b[[B",
      "é€😀",
      "\x1b\x1b[A",
      "\x1b"
      "é",
      "a\x1b[3;3~b",
      "\x1b[200~pasted\x1b[201~",
  };
  for (const auto& input : inputs) {
    const auto whole = decode_all(input);
    for (std::size_t cut = 1; cut < input.size(); ++cut) {
      InputDecoder decoder;
      std::vector<Event> events;
      decoder.feed(std::string_view(input).substr(0, cut), events);
      decoder.feed(std::string_view(input).substr(cut), events);
      EXPECT_FALSE(decoder.pending()) << ::testing::PrintToString(input) << " cut " << cut;
      EXPECT_EQ(events, whole) << ::testing::PrintToString(input) << " cut " << cut;
    }
  }
}

// "\x1b[" followed by a thousand digits is fed one byte at a time. The held bytes must stay below
// MAX_SEQUENCE, so a sequence that never ends is given up rather than buffered further. A later
// arrow key still decodes.
TEST(InputDecoder, AnOverlongSequenceIsDroppedWithoutWaitingForever) {
  InputDecoder decoder;
  std::vector<Event> events;
  const std::string endless = "\x1b[" + std::string(1000, '1');
  for (const char byte : endless) {
    decoder.feed(std::string_view(&byte, 1), events);
    ASSERT_LT(decoder.waiting_bytes(), InputDecoder::MAX_SEQUENCE);
  }
  decoder.feed("\x1b[A", events);
  decoder.flush(events);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), key(KeyKind::Up));
}

}  // namespace
}  // namespace inkra::tui
