/*
 * Tests that the body readers turn a whole response body into one record. They accept white space
 * after the value but refuse other trailing text, an empty body, a leading byte-order mark, and an
 * envelope whose `data` member is null or missing. A second test runs each reader once on a small
 * valid body. That test includes the array form of the login response and a non-JSON error page.
 */
#include <gtest/gtest.h>

#include <string>

#include "api/body_readers.h"

namespace inkra::api {
namespace {

// Holds a fractional second and a negative offset in updated_at, so reading it through the
// envelope also runs the timestamp parser.
constexpr std::string_view POST = R"({"id":9,"title":"T","slug":"t","status":"published",)"
                                  R"("created_at":"2025-01-15T10:30:00Z",)"
                                  R"("updated_at":"2025-01-15T10:30:00.5-01:00"})";

// Places a record as the `data` member, the envelope that the *_data_ readers unwrap.
std::string wrapped(std::string_view record) {
  return "{\"data\":" + std::string(record) + "}";
}

TEST(BodyReaders, ReadTheWrappedPostWithOnlyWhiteSpaceAfterIt) {
  const auto post = read_post_data_from_body(wrapped(POST) + "\n\r");
  ASSERT_TRUE(post) << post.error().message();
  EXPECT_EQ(post->id, 9u);
  EXPECT_EQ(post->status, "published");

  // Pairs each body with a fragment its failure message must contain. substr(0, 40) cuts inside
  // the record, so the reader hits the end of input. "[]" shows that the envelope is also read in
  // array form, and that its length is checked.
  const std::pair<std::string, std::string> refused[] = {
      {wrapped(POST) + "x", "trailing characters"},
      {"", "EOF while parsing a value"},
      {" \n", "EOF while parsing a value"},
      {"\xEF\xBB\xBF" + wrapped(POST), "syntax error: expected value"},
      {wrapped("null"),
       "invalid type: null, expected struct Post in field `data` of struct "
       "DataWrapper"},
      {"{}", "missing field `data`, expected struct DataWrapper at line 1 column 3"},
      {"[]", "invalid length 0, expected struct DataWrapper with 1 element at"},
      {wrapped(POST).substr(0, 40), "EOF while parsing"},
  };
  // SCOPED_TRACE prints the body beside any failure, so a broken case is named.
  for (const auto& [body, failure] : refused) {
    SCOPED_TRACE(body);
    const auto result = read_post_data_from_body(body);
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().message().find(failure), std::string::npos)
        << result.error().message();
  }
}

TEST(BodyReaders, ReadEveryAnswerKind) {
  const std::string meta = R"("meta":{"current_page":1,"last_page":1,"per_page":20,"total":1})";
  const std::string blog = R"({"id":1,"name":"n","slug":"s","created_at":"2025-01-15T10:30:00Z",)"
                           R"("updated_at":"2025-01-15T10:30:00Z"})";
  const auto blogs = read_blog_page_from_body("{\"data\":[" + blog + "]," + meta + "}");
  ASSERT_TRUE(blogs) << blogs.error().message();
  EXPECT_EQ(blogs->data.at(0).slug, "s");
  const auto posts =
      read_post_page_from_body("{\"data\":[" + std::string(POST) + "]," + meta + "}");
  ASSERT_TRUE(posts) << posts.error().message();
  EXPECT_EQ(posts->meta.per_page, 20u);
  EXPECT_TRUE(read_blog_data_from_body(wrapped(blog)));
  const auto stats =
      read_blog_statistics_data_from_body(wrapped(R"({"total_views":7,"unique_visitors":2})"));
  ASSERT_TRUE(stats);
  EXPECT_EQ(stats->total_views, 7u);
  // Login response in array form: the token first, then the user as [name, email].
  EXPECT_TRUE(read_login_response_from_body(R"(["k",["n","e"]])"));
  EXPECT_EQ(read_login_error_from_body(R"( {"message":"m","two_factor_required":true} )")->message,
            "m");
  EXPECT_EQ(read_register_error_from_body(R"({"message":"m","errors":{}})")->errors->size(), 0u);
  // A non-JSON body yields a failure, not an empty record.
  EXPECT_FALSE(read_register_error_from_body("<html>Server Error</html>"));
}

}  // namespace
}  // namespace inkra::api
