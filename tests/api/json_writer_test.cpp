/*
 * Checks that to_json turns request records into compact JSON text. The first test runs a table of
 * names through CreateBlogRequest to pin down string escaping. The others pin down member order
 * and which optional members are written. Expected strings use raw literals, so backslashes read
 * exactly as they would on the wire.
 */
#include "api/json_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace inkra::api {
namespace {

using namespace std::string_literals;

TEST(JsonWriter, EscapesOnlyWhatJsonRequires) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", R"("plain")"},
      {"q\"b\\", R"("q\"b\\")"},
      {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
      {"\x1b\x01\x1f"s + '\0', R"("\u001b\u0001\u001f\u0000")"},
      {"a/b\x7F", "\"a/b\x7F\""},
      {"café 😀", "\"café 😀\""},
      {"", R"("")"},
      {"  spaced  ", R"("  spaced  ")"},
  };
  for (const auto& [name, escaped] : cases) {
    SCOPED_TRACE(name);
    // The description is nullopt, so the expected text is just the escaped name set between two
    // fixed members.
    EXPECT_EQ(to_json(CreateBlogRequest{name, "s", std::nullopt}),
              R"({"name":)" + escaped + R"(,"slug":"s"})");
  }
}

TEST(JsonWriter, WritesMembersInOrderAndLeavesOutAbsentOnes) {
  // A nullopt totp_code is left out entirely, while a present one is appended after device_name.
  EXPECT_EQ(to_json(LoginRequest{"a@b", "p\"w", "host", std::nullopt}),
            R"({"email":"a@b","password":"p\"w","device_name":"host"})");
  EXPECT_EQ(to_json(LoginRequest{"a@b", "pw", "host", "123456"}),
            R"({"email":"a@b","password":"pw","device_name":"host","totp_code":"123456"})");
  EXPECT_EQ(to_json(RegisterRequest{"N", "e", "p", "p", "d"}),
            R"({"name":"N","email":"e","password":"p","password_confirmation":"p",)"
            R"("device_name":"d"})");
  EXPECT_EQ(to_json(CreateBlogRequest{"N", "n", "About"}),
            R"({"name":"N","slug":"n","description":"About"})");
}

TEST(JsonWriter, WritesPostRequestTagsEvenWhenEmpty) {
  PostRequest request;
  // A PostRequest with every member unset writes "{}". Emplacing an empty tag vector still writes
  // "tags":[], so only an absent optional drops a member, never an empty one.
  EXPECT_EQ(to_json(request), "{}");
  request.tags.emplace();
  EXPECT_EQ(to_json(request), R"({"tags":[]})");
  request.title = "T";
  request.content = "<p>x</p>";
  request.status = "draft";
  request.tags = {"a", "b\"c"};
  EXPECT_EQ(to_json(request),
            R"({"title":"T","content":"<p>x</p>","status":"draft","tags":["a","b\"c"]})");

  PostRequest partial;
  partial.slug = "s";
  partial.excerpt = "";
  // An excerpt set to "" is written as "", not omitted.
  EXPECT_EQ(to_json(partial), R"({"slug":"s","excerpt":""})");
}

}  // namespace
}  // namespace inkra::api
