/*
 * Tests JsonReader on strings, numbers, surrounding white space, error positions, nesting depth,
 * skipped unknown values and the files of an external JSON test suite. read_document runs a
 * callback on a reader over the text and fails if anything but white space is left after the
 * value. Skipped values are exercised through a two-field User record, whose extra key holds the
 * value under test.
 */
#include "net/json_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "net/record_table.h"

namespace inkra::net {
namespace {

using namespace std::string_literals;

// The message of a failed result, or a marker when it unexpectedly succeeded.
template <class T>
std::string failure_of(const Result<T>& result) {
  // Used both inside failure checks and as the streamed explanation, so a success shows as a
  // marker.
  return result ? "<no failure>" : result.error().message();
}

// One case; whether expected is decoded text or a message fragment depends on reads.
struct StringCase {
  std::string json;
  std::string expected;  // the decoded text, or a part of the failure message
  bool reads;
};

TEST(JsonReaderStrings, DecodeEscapesAndRefuseMalformedText) {
  const StringCase cases[] = {
      {R"("plain")", "plain", true},
      {R"("a\"b\\c\/d")", "a\"b\\c/d", true},
      {R"("\b\f\n\r\t")", "\b\f\n\r\t", true},
      {R"("\u00e9\u00E9")", "éé", true},
      {R"("\uD83D\uDE00")", "😀", true},
      {R"("\u0000")", "\0"s, true},
      {"\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"", "café € 😀", true},
      {"\"0123456789abcdef\\\"0123456789\x7F\"", "0123456789abcdef\"0123456789\x7F", true},
      {"\"0123456789abcdef\"", "0123456789abcdef", true},
      {R"("\uD800")", "lone leading surrogate", false},
      {R"("\uD800\u0041")", "lone leading surrogate", false},
      {R"("\uDC00")", "lone trailing surrogate", false},
      {R"("\u12")", "invalid escape", false},
      {R"("\x")", "invalid escape", false},
      {"\"0123456789\tabc\"", "control character", false},
      {"\"01234567\x01\"", "control character", false},
      {"\"a\xC3\x28\"", "invalid UTF-8", false},
      {"\"\xC0\xAF\"", "invalid UTF-8", false},
      {"\"\xED\xA0\x80\"", "invalid UTF-8", false},
      {"\"0123456789abcdef\xF0\x9F\x98\"", "invalid UTF-8", false},
      {R"("unclosed)", "EOF while parsing a string", false},
      {R"("\)", "EOF while parsing a string", false},
      {"'single'", "expected value", false},
      {"null", "invalid type: null, expected a string", false},
      {"12", "invalid type: integer `12`, expected a string", false},
  };
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.json);
    const auto result =
        read_document(c.json, [](JsonReader& reader) { return reader.read_string(); });
    if (c.reads) {
      ASSERT_TRUE(result) << result.error().message();
      EXPECT_EQ(*result, c.expected);
    } else {
      // Matched as a substring because the messages also carry a position.
      EXPECT_NE(failure_of(result).find(c.expected), std::string::npos) << failure_of(result);
    }
  }
}

// One case; failure empty means the read must succeed with value.
struct NumberCase {
  std::string json;
  bool wide;  // read as 64-bit, else as 32-bit
  std::uint64_t value;
  std::string failure;  // empty when the number reads
};

// The 64-bit and 32-bit maxima read and one more fails. Fractions and exponents count as floating
// point. Any minus is refused, even -0. 01 fails as trailing characters after the 0, and
// incomplete numbers and a leading + are refused.
TEST(JsonReaderNumbers, AcceptOnlyWholeNumbersInRange) {
  const NumberCase cases[] = {
      {"0", true, 0, ""},
      {"18446744073709551615", true, 18446744073709551615ull, ""},
      {"18446744073709551616", true, 0, "invalid value: integer `18446744073709551616`"},
      {"4294967295", false, 4294967295u, ""},
      {"4294967296", false, 0, "invalid value: integer `4294967296`"},
      {"12.0", true, 0, "invalid type: floating point `12.0`"},
      {"1e2", true, 0, "invalid type: floating point `1e2`"},
      {"-3", true, 0, "invalid value: integer `-3`"},
      {"-0", false, 0, "invalid value: integer `-0`"},
      {R"("12")", true, 0, "invalid type: string \"12\""},
      {"true", true, 0, "invalid type: boolean `true`"},
      {"01", true, 0, "trailing characters"},
      {"1.", true, 0, "invalid number"},
      {"-", true, 0, "invalid number"},
      {"1e+", true, 0, "invalid number"},
      {"+1", true, 0, "expected value"},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.json);
    // The 32-bit read widens into the lambda's 64-bit result.
    const auto result = read_document(c.json, [&](JsonReader& reader) -> Result<std::uint64_t> {
      if (c.wide) return reader.read_u64();
      return reader.read_u32();
    });
    if (c.failure.empty()) {
      ASSERT_TRUE(result) << result.error().message();
      EXPECT_EQ(*result, c.value);
    } else {
      EXPECT_NE(failure_of(result).find(c.failure), std::string::npos) << failure_of(result);
    }
  }
}

// Only space, tab, LF and CR may surround the value; a form feed or any other leading byte fails
// with "expected value", and empty or blank input fails at EOF. Columns count from 1, so the x of
// "true x" is column 6.
TEST(JsonReaderDocument, AllowsOnlyTheFourWhiteSpaceBytesAroundTheValue) {
  const auto read_bool = [](std::string_view json) {
    return read_document(json, [](JsonReader& reader) { return reader.read_bool(); });
  };
  EXPECT_TRUE(read_bool(" \t\n\rtrue \t\n\r"));
  EXPECT_EQ(failure_of(read_bool("true x")), "trailing characters at line 1 column 6");
  EXPECT_NE(failure_of(read_bool("\ftrue")).find("expected value"), std::string::npos);
  EXPECT_NE(failure_of(read_bool("\xEF\xBB\xBFtrue")).find("expected value"), std::string::npos);
  EXPECT_NE(failure_of(read_bool("")).find("EOF while parsing a value"), std::string::npos);
  EXPECT_NE(failure_of(read_bool("  \n ")).find("EOF while parsing a value"), std::string::npos);
  EXPECT_NE(failure_of(read_bool("tru")).find("expected value"), std::string::npos);
}

TEST(JsonReaderDocument, FailureNamesTheLineAndColumnWhereReadingStopped) {
  const auto result = read_document("[\n  true,\n  5]", [](JsonReader& reader) {
    return read_list<&JsonReader::read_bool>(reader);
  });
  EXPECT_EQ(failure_of(result), "invalid type: integer `5`, expected a boolean at line 3 column 4");
}

// The string is quoted in the type error cut to its first 48 characters plus an ellipsis, and the
// decoded escape never appears raw in the message.
TEST(JsonReaderDocument, QuotesLongAndControlValuesShortenedAndClean) {
  const std::string long_text(200, 'x');
  const auto result = read_document("\"" + long_text + "\\u001b\"",
                                    [](JsonReader& reader) { return reader.read_bool(); });
  EXPECT_EQ(failure_of(result).find("\x1b"), std::string::npos);
  EXPECT_NE(failure_of(result).find("string \"" + std::string(48, 'x') + "…\""), std::string::npos)
      << failure_of(result);
}

// Reads nested arrays as far as they go, each level opened through the reader.
Status read_nested(JsonReader& reader) {
  // Opens one level per call; next_element returns false at the closing bracket.
  auto container = reader.open_array("a sequence");
  if (!container) return forward_error(container);
  for (;;) {
    auto more = reader.next_element(*container);
    if (!more) return forward_error(more);
    if (!*more) return {};
    if (auto inner = read_nested(reader); !inner) return inner;
  }
}

// MAX_DEPTH - 1 nested arrays read, and MAX_DEPTH fail with "recursion limit exceeded".
TEST(JsonReaderDepth, RefusesAValueThatOpensTheHundredTwentyEighthLevel) {
  const auto nested = [](int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
  };
  const std::string allowed = nested(JsonReader::MAX_DEPTH - 1);
  JsonReader deepest_allowed(allowed);
  EXPECT_TRUE(read_nested(deepest_allowed));
  const std::string refused_text = nested(JsonReader::MAX_DEPTH);
  JsonReader too_deep(refused_text);
  const auto refused = read_nested(too_deep);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().message().find("recursion limit exceeded"), std::string::npos);
}

// A record of two required texts, read by its table as the service's records are.
struct User {
  std::string name;
  std::string email;
};

// The type name and two required string fields that read_record follows.
constexpr RecordSpec<User, 2> USER{
    "struct User",
    {{
        field<&User::name, &JsonReader::read_string>("name", Presence::required),
        field<&User::email, &JsonReader::read_string>("email", Presence::required),
    }}};

// A User whose unknown key holds `value`, read as a whole document.
Result<User> user_with_extra(std::string_view value) {
  // "extra" is not in USER, so read_record must skip it; any JSON text can be tested here as a
  // skipped value.
  const std::string json = R"({"name":"n","email":"e","extra":)" + std::string(value) + "}";
  return read_document(json, [](JsonReader& reader) { return read_record(reader, USER); });
}

// A million nested arrays are skipped without hitting the depth limit, while the same depth left
// unclosed fails; 200 nested object-and-array pairs pass; inside a skipped value, duplicate keys
// are accepted and malformed syntax is refused.
TEST(JsonReaderSkip, ChecksSkippedValuesAtAnyDepthWithoutCountingThem) {
  constexpr std::size_t MILLION = 1'000'000;
  EXPECT_TRUE(user_with_extra(std::string(MILLION, '[') + std::string(MILLION, ']')));
  EXPECT_FALSE(user_with_extra(std::string(MILLION, '[')));
  EXPECT_FALSE(user_with_extra(std::string(MILLION, '{')));
  std::string objects;
  for (std::size_t i = 0; i < 200; ++i) objects += R"({"k":[)";
  for (std::size_t i = 0; i < 200; ++i) objects += "]}";
  EXPECT_TRUE(user_with_extra(objects));

  const std::pair<std::string, bool> cases[] = {
      {R"({"a":[1,2.5e-3,-0,true,false,null,"s",{}],"a":{}})", true},
      {"[{]}", false},
      {"[1,]", false},
      {R"({"a":1,})", false},
      {R"({"a" 1})", false},
      {"{1:2}", false},
      {"[1 2]", false},
      {"nul", false},
      {"\"\\q\"", false},
  };
  for (const auto& [value, reads] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(bool(user_with_extra(value)), reads);
  }
}

std::string read_file(const std::filesystem::path& path) {
  // Binary mode keeps the file's bytes unchanged.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs `check` on every suite document whose file name starts with `prefix`.
template <class Check>
void for_each_suite_document(char prefix, Check check) {
  // The macro joins with the literal into one path; a missing folder skips the test rather than
  // failing it.
  const std::filesystem::path folder = INKRA_TESTDATA_DIR "/json-test-suite/test_parsing";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "missing " << folder;
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Suite names start with the prefix letter then an underscore, as in y_ or n_.
    if (name.size() < 2 || name[0] != prefix || name[1] != '_') continue;
    SCOPED_TRACE(name);
    check(read_file(entry.path()));
    ++seen;
  }
  // At least one file must match, so an empty folder cannot pass silently.
  EXPECT_GT(seen, 0);
}

TEST(JsonReaderSuite, AcceptedDocumentsReadAsSkippedValues) {
  // Documents named y_ must read when placed as the skipped value.
  for_each_suite_document('y', [](const std::string& document) {
    const auto result = user_with_extra(document);
    EXPECT_TRUE(result) << result.error().message();
  });
}

TEST(JsonReaderSuite, RefusedDocumentsFailAsSkippedValues) {
  // Documents named n_ must make the whole record fail.
  for_each_suite_document(
      'n', [](const std::string& document) { EXPECT_FALSE(user_with_extra(document)); });
}

// The suite leaves these documents' outcome open, so this is a crash check: the reader must
// end on each of them, with a value or an error, without a crash or a sanitizer report.
TEST(JsonReaderSuite, ImplementationDefinedDocumentsEndWithoutACrash) {
  for_each_suite_document('i', [](const std::string& document) {
    const auto result = user_with_extra(document);
    if (result) {
      // When one reads, the fields around the skipped value must still come out right.
      EXPECT_EQ(result->email, "e");
    }
  });
}

}  // namespace
}  // namespace inkra::net
