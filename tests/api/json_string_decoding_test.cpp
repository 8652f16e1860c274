#include <gtest/gtest.h>

#include <string>

#include "api/json_reader.h"

namespace inkra::api {
namespace {

// Strings are decoded straight into their destination, sized by the bytes up to the
// closing quote: escapes and multi-byte characters at every offset around the eight-byte
// words of the copy, at the end of the string and of the text, decode whole.
TEST(JsonReaderStrings, DecodeIntoTheirDestinationAtEveryLengthAndEnding) {
  struct Ending {
    std::string json;
    std::string decoded;
  };
  const Ending endings[] = {
      {"", ""},
      {R"(\")", "\""},
      {R"(\\)", "\\"},
      {R"(\u00e9)", "é"},
      {R"(\uD83D\uDE00)", "😀"},
      {"\xE4\xB8\x96", "世"},
      {R"(\n\"\\)", "\n\"\\"},
  };
  for (std::size_t length = 0; length < 20; ++length) {
    for (const Ending& ending : endings) {
      const std::string plain(length, 'p');
      const std::string json = "[\"" + plain + ending.json + "\",\"" + ending.json + plain + "\"]";
      SCOPED_TRACE(json);
      const auto read = read_document(
          json, [](JsonReader& reader) { return read_list<&JsonReader::read_string>(reader); });
      ASSERT_TRUE(read) << read.error().message();
      ASSERT_EQ(read->size(), 2u);
      EXPECT_EQ((*read)[0], plain + ending.decoded);
      EXPECT_EQ((*read)[1], ending.decoded + plain);
    }
  }
}

// Each escape is sized as what it decodes to: strings made of nothing else fill their
// destination exactly.
TEST(JsonReaderStrings, StringsOfEscapesOnlyFillTheirDestinationExactly) {
  struct Case {
    std::string escape;
    std::string decoded;
  };
  const Case cases[] = {
      {R"(\uD83D\uDE00)", "😀"}, {R"(\u4e16)", "世"}, {R"(\u00e9)", "é"},
      {R"(\u0041)", "A"},       {R"(\n)", "\n"},
  };
  for (const Case& c : cases) {
    std::string json = "\"";
    std::string expected;
    for (int i = 0; i < 300; ++i) {
      json += c.escape;
      expected += c.decoded;
    }
    json += '"';
    const auto read = read_document(json, [](JsonReader& reader) { return reader.read_string(); });
    ASSERT_TRUE(read) << read.error().message();
    EXPECT_EQ(*read, expected) << c.escape;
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
