#include "config/config_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace inkra::config {
namespace {

using namespace std::string_literals;

TEST(TomlString, FirstFittingForm) {
  struct Case {
    std::string text;
    std::string written;
  };
  const Case cases[] = {
      // basic
      {"", R"("")"},
      {"abc123", R"("abc123")"},
      {"a\tb", R"("a\tb")"},
      {"h\u00E9llo \u2713 \u0085", "\"h\u00E9llo \u2713 \u0085\""},
      // literal: a backslash or a double quote rules out basic
      {R"(C:\dir)", R"('C:\dir')"},
      {R"(say "hi")", R"('say "hi"')"},
      {"x\\\ty", "'x\\\ty'"},
      // multi-line basic: both quote kinds, or a line feed without a backslash
      {R"(it's "x")", R"("""it's "x"""")"},
      {"\"\"'", R"("""""'""")"},
      {"line1\nline2", "\"\"\"\nline1\nline2\"\"\""},
      {"\na\n\tb", "\"\"\"\n\na\n\\tb\"\"\""},
      // multi-line literal: a backslash with a single quote or a line feed
      {R"(it's \ here)", R"('''it's \ here''')"},
      {"\\\n", "'''\n\\\n'''"},
      {"a\\\"\"\"b'", R"('''a\"""b'''')"},
      // escaped, single line
      {R"(''' and """)", R"("''' and \"\"\"")"},
      {"a\rb", R"("a\rb")"},
      {"\x1b[31m", R"("\u001B[31m")"},
      {"\x7f", R"("\u007F")"},
      {"\b\f\x01\x1f\0"s, R"("\b\f\u0001\u001F\u0000")"},
      {"q\"\\\r\t", R"("q\"\\\r\t")"},
      // escaped, multi-line: line feeds kept, every third quote of a run escaped
      {"a\r\nb", "\"\"\"\na\\r\nb\"\"\""},
      {"\"\"\"\"\"\"\n\x02", "\"\"\"\n\"\"\\\"\"\"\\\"\n\\u0002\"\"\""},
      {"'''\n\\", "\"\"\"\n'''\n\\\\\"\"\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toml_string(c.text), c.written) << "text: " << c.text;
  }
}

TEST(FormatConfig, TwoLinesOfPlainValues) {
  const auto text = format_config({.api_key = "abc123XYZ", .base_url = "https://blog.example"});
  ASSERT_TRUE(text) << text.error().message();
  EXPECT_EQ(*text, "api_key = \"abc123XYZ\"\nbase_url = \"https://blog.example\"\n");
}

TEST(FormatConfig, RefusesInvalidUtf8) {
  const Config cases[] = {
      {.api_key = "k\xff", .base_url = "https://blog.example"},
      {.api_key = "k", .base_url = "https://\xc0\xaf"},
  };
  for (const Config& c : cases) {
    EXPECT_FALSE(format_config(c)) << c.api_key << " " << c.base_url;
  }
}

}  // namespace
}  // namespace inkra::config
