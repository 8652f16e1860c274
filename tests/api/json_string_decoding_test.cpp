#include <gtest/gtest.h>

#include <string>

#include "api/json_reader.h"
#include "api/json_string.h"

namespace inkra::api {
namespace {

// The ends of strings that the tests below place at every offset around the blocks of the
// copy and the end of the stack chunk: nothing, escapes, and multi-byte characters.
struct Ending {
  std::string json;
  std::string decoded;
};
const Ending ENDINGS[] = {
    {"", ""},
    {R"(\")", "\""},
    {R"(\\)", "\\"},
    {R"(\u00e9)", "é"},
    {R"(\uD83D\uDE00)", "😀"},
    {"\xE4\xB8\x96", "世"},
    {R"(\n\"\\)", "\n\"\\"},
};

// Reads a list of two strings of `length` plain bytes, one ending and one starting with
// each of ENDINGS, and checks what they decode to.
void expect_plain_runs_with_endings_decode(std::size_t length) {
  for (const Ending& ending : ENDINGS) {
    const std::string plain(length, 'p');
    const std::string json = "[\"" + plain + ending.json + "\",\"" + ending.json + plain + "\"]";
    SCOPED_TRACE(ending.json + " after or before " + std::to_string(length) + " plain bytes");
    const auto read = read_document(
        json, [](JsonReader& reader) { return read_list<&JsonReader::read_string>(reader); });
    ASSERT_TRUE(read) << read.error().message();
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0], plain + ending.decoded);
    EXPECT_EQ((*read)[1], ending.decoded + plain);
  }
}

// Reads a string of `count` copies of `unit`, checks what it decodes to and gives it.
std::string read_repeated(const Ending& unit, std::size_t count) {
  std::string json = "\"";
  std::string expected;
  for (std::size_t i = 0; i < count; ++i) {
    json += unit.json;
    expected += unit.decoded;
  }
  json += '"';
  const auto read = read_document(json, [](JsonReader& reader) { return reader.read_string(); });
  EXPECT_TRUE(read) << read.error().message();
  if (!read) return {};
  EXPECT_EQ(*read, expected);
  return *read;
}

// Escapes and multi-byte characters at every offset around the blocks of the copy, at the
// end of the string and of the text, decode whole.
TEST(JsonReaderStrings, DecodeIntoTheirDestinationAtEveryLengthAndEnding) {
  for (std::size_t length = 0; length < 40; ++length) {
    expect_plain_runs_with_endings_decode(length);
  }
}

// Strings as long as the stack chunk, and longer than several chunks, decode whole
// wherever the chunk's end falls among their escapes and multi-byte characters.
TEST(JsonReaderStrings, DecodeWholeWhereverTheStackChunkEnds) {
  for (std::size_t length = STRING_CHUNK - 160; length < STRING_CHUNK + 8; ++length) {
    expect_plain_runs_with_endings_decode(length);
  }
  expect_plain_runs_with_endings_decode(3 * STRING_CHUNK + 5);
}

// Strings longer than the stack chunk are sized before they are decoded: each holds what
// it decodes to, however much longer its escapes are.
TEST(JsonReaderStrings, LongStringsHoldNoMoreThanTheirDecodedBytes) {
  const Ending units[] = {{R"(\u00e9)", "é"}, {R"(\uD83D\uDE00)", "😀"}, {R"(\n)", "\n"}};
  for (const Ending& unit : units) {
    SCOPED_TRACE(unit.json);
    const std::string read = read_repeated(unit, 3 * STRING_CHUNK / unit.decoded.size());
    EXPECT_LE(read.capacity(), read.size() + 64);
  }
}

// A fault past the first chunks of a long string is reported where it stands.
TEST(JsonReaderStrings, FaultsDeepInLongStringsNameTheirColumn) {
  struct Case {
    std::string tail;
    std::string message;
    std::size_t offset;  // of the fault's column within `tail`
  };
  const Case cases[] = {
      {"\xC3\x28\"", "invalid UTF-8 in string", 0},
      {"\x01\"", "control character", 0},
      {R"(\x")", "invalid escape", 0},
      {R"(\u12")", "invalid escape", 2},
      {R"(\uDC00")", "lone trailing surrogate", 6},
      {R"(\uD800x")", "lone leading surrogate", 6},
      {"tail", "EOF while parsing a string", 4},
  };
  const std::size_t length = 2 * STRING_CHUNK + 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    const std::string json = "\"" + std::string(length, 'p') + c.tail;
    const auto read = read_document(json, [](JsonReader& reader) { return reader.read_string(); });
    ASSERT_FALSE(read);
    const std::string& message = read.error().message();
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    const std::string column = "column " + std::to_string(1 + 1 + length + c.offset);
    EXPECT_TRUE(message.ends_with(column)) << message;
  }
}

// Each escape is sized as what it decodes to: strings made of nothing else fill their
// destination exactly.
TEST(JsonReaderStrings, StringsOfEscapesOnlyFillTheirDestinationExactly) {
  const Ending cases[] = {
      {R"(\uD83D\uDE00)", "😀"}, {R"(\u4e16)", "世"}, {R"(\u00e9)", "é"},
      {R"(\u0041)", "A"},       {R"(\n)", "\n"},
  };
  for (const Ending& c : cases) {
    SCOPED_TRACE(c.json);
    read_repeated(c, 300);
  }
}

TEST(JsonReaderStrings, KeysAndSkippedStringsDecodeToo) {
  JsonReader reader(R"({"k\u00e9y":"skipped \"value\"","next":["a\\b"]})");
  auto object = reader.open_object("an object");
  ASSERT_TRUE(object);
  std::string key;
  ASSERT_TRUE(*reader.next_member(*object, key));
  EXPECT_EQ(key, "kéy");
  ASSERT_TRUE(reader.skip_value());
  ASSERT_TRUE(*reader.next_member(*object, key));
  EXPECT_EQ(key, "next");
  ASSERT_TRUE(reader.skip_value());
  EXPECT_FALSE(*reader.next_member(*object, key));
  EXPECT_TRUE(reader.finish());
}

}  // namespace
}  // namespace inkra::api
