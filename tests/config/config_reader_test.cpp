/*
 * Feeds TOML text straight to parse_config and checks either the resulting Config or the error
 * message. Accepted cases show which syntax still yields api_key and base_url. Refused cases fix
 * the exact wording for a missing or wrongly typed field, and only require some message when the
 * TOML itself is malformed.
 */
#include "config/config_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace inkra::config {
namespace {

using namespace std::string_literals;

// Leaving out base_url gives DEFAULT_BASE_URL, the value expected when the text has none.
Config with_key(std::string key, std::string_view base_url = DEFAULT_BASE_URL) {
  return {.api_key = std::move(key), .base_url = std::string(base_url)};
}

// Only top-level keys count: api_key and base_url under [server] are ignored, unknown keys of any
// type pass, and quoted keys, literal strings and multi-line strings with line-ending backslashes
// and escapes all read as plain strings.
TEST(ParseConfig, Accepted) {
  struct Case {
    std::string text;
    Config config;
  };
  const Case cases[] = {
      {"api_key = \"k\"\nbase_url = \"https://b.example\"\n", with_key("k", "https://b.example")},
      {"api_key = \"k\"\n", with_key("k")},
      {"api_key = \"\"\nbase_url = \"\"\n", with_key("", "")},
      {"\xEF\xBB\xBF"
       "api_key = \"k\"\n",
       with_key("k")},
      {"# saved\r\n\r\napi_key = 'k' # trailing\r\nother = 1\n[server]\napi_key = \"no\"\n"
       "base_url = 3\n",
       with_key("k")},
      {"base_url = 'u'\nflag = true\nlist = [1, 'a']\nwhen = 1979-05-27\napi_key = \"k\"\n",
       with_key("k", "u")},
      {"api_key = \"\"\"\\\n   a\\u00e9\\U0001F600\"\"\"\nbase_url = '''\nx'''\n",
       with_key("a\u00E9\U0001F600", "x")},
      {"\"api_key\" = \"quoted\"\n", with_key("quoted")},
  };
  for (const Case& c : cases) {
    const Result<Config> config = parse_config(c.text);
    ASSERT_TRUE(config) << c.text << "\n" << config.error().message();
    EXPECT_EQ(*config, c.config) << c.text;
  }
}

// Type errors name the field and the TOML type found. "api_key.x" makes api_key a table and fails
// the same way, and an api_key found only inside [t] counts as missing.
TEST(ParseConfig, RefusedWithItsReason) {
  struct Case {
    std::string text;
    std::string error;  // empty: the TOML reader's own text
  };
  const Case cases[] = {
      {"base_url = \"https://b.example\"\n", "missing field `api_key`"},
      {"", "missing field `api_key`"},
      {"[t]\napi_key = \"k\"\n", "missing field `api_key`"},
      {"api_key = 5\n", "invalid type for `api_key`: expected a string, found integer"},
      {"api_key = 1.5\n", "invalid type for `api_key`: expected a string, found float"},
      {"api_key = ['k']\n", "invalid type for `api_key`: expected a string, found array"},
      {"api_key = 1979-05-27\n", "invalid type for `api_key`: expected a string, found date"},
      {"api_key.x = 'k'\n", "invalid type for `api_key`: expected a string, found table"},
      {"api_key = 'k'\nbase_url = true\n",
       "invalid type for `base_url`: expected a string, found boolean"},
      {"base_url = {}\napi_key = 'k'\n",
       "invalid type for `base_url`: expected a string, found table"},
      {"api_key = 'a'\napi_key = 'b'\n", ""},
      {"api_key = \"k\n", ""},
      {"api_key = \"\\q\"\n", ""},
      {"api_key = \"\x01\"\n", ""},
      {"\0\xff\xfe"s, ""},
      {std::string(10000, '['), ""},
      {"api_key = " + std::string(10000, '['), ""},
  };
  for (const Case& c : cases) {
    const Result<Config> config = parse_config(c.text);
    ASSERT_FALSE(config) << c.text;
    // Duplicate keys, unclosed strings, bad escapes, raw control bytes and 10,000 open brackets
    // need only a non-empty message.
    if (c.error.empty()) {
      EXPECT_FALSE(config.error().message().empty());
    } else {
      EXPECT_EQ(config.error().message(), c.error) << c.text;
    }
  }
}

}  // namespace
}  // namespace inkra::config
