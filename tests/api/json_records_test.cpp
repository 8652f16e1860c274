/*
 * Tests the record parsers on whole documents through read_document, against exact values and
 * against failure messages that name the field, the struct and often the line and column. An
 * object may list its keys in any order, skip unknown keys at any depth and leave out optional
 * fields. A repeated known field, a null for a non-optional field or a missing required field is
 * refused. Several records also read from an array form that holds fields by position, where
 * trailing optional positions may be left off. Timestamps go through the RFC 3339 reader.
 */
#include <gtest/gtest.h>

#include <string>

#include "api/record_readers.h"

namespace inkra::api {

using net::read_document;

namespace {

using namespace std::chrono;

// Builds the expected UTC instant from calendar fields: the date becomes sys_days, and then the
// hours, minutes and seconds are added.
Timestamp utc(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  return Timestamp{sys_days{year{y} / month{m} / day{d}}} + hours{hh} + minutes{mm} + seconds{ss};
}

// Gives the failure message, or a placeholder when the read succeeded, so EXPECT_EQ shows the text
// that was actually produced.
template <class T>
std::string failure_of(const Result<T>& result) {
  return result ? "<no failure>" : result.error().message();
}

// True only for a failed result whose message contains `part`, so a test can pin a reason without
// its position.
template <class T>
bool fails_with(const Result<T>& result, std::string_view part) {
  return !result && result.error().message().find(part) != std::string::npos;
}

// Every Blog field appears in field order, with the optional ones null, which is also the order
// the array form follows.
constexpr std::string_view BLOG_JSON = R"({
  "id": 3, "name": "Notes", "slug": "notes", "description": "About", "author_name": null,
  "custom_domain": null, "discoverable": true, "theme": "dark", "meta_title": null,
  "meta_description": null, "og_image": null, "language": "en", "canonical_url": null,
  "created_at": "2025-01-15T10:30:00Z", "updated_at": "2025-01-16T10:30:00Z"})";

// Sets only the fields BLOG_JSON gives non-null values. The rest stay at their defaults, so the
// comparison also checks that null reads as the default.
Blog expected_blog() {
  Blog blog;
  blog.id = 3;
  blog.name = "Notes";
  blog.slug = "notes";
  blog.description = "About";
  blog.discoverable = true;
  blog.theme = "dark";
  blog.language = "en";
  blog.created_at = utc(2025, 1, 15, 10, 30, 0);
  blog.updated_at = utc(2025, 1, 16, 10, 30, 0);
  return blog;
}

// Reads `json` as one complete document with parse_blog.
Result<Blog> blog(std::string_view json) {
  return read_document(json, parse_blog);
}

TEST(BlogRecord, ReadsKeysInAnyOrderAndSkipsUnknownOnes) {
  EXPECT_EQ(blog(BLOG_JSON), expected_blog());
  // Ten nested arrays around an object show that an unknown value is skipped whole, however deep
  // it goes.
  const std::string deep = std::string(10, '[') + R"({"x":{"y":[1]}})" + std::string(10, ']');
  // "extra" appears twice. Unlike a known field, a repeated unknown key is not refused.
  const std::string shuffled =
      R"({"updated_at":"2025-01-16T10:30:00Z","extra":)" + deep +
      R"(,"canonical_url":null,"language":"en","theme":"dark","discoverable":true,)"
      R"("extra":{"a":1},"description":"About","slug":"notes","name":"Notes","id":3,)"
      R"("created_at":"2025-01-15T10:30:00Z"})";
  const auto result = blog(shuffled);
  ASSERT_TRUE(result) << result.error().message();
  EXPECT_EQ(*result, expected_blog());
}

TEST(BlogRecord, DefaultsAbsentFieldsButRefusesNullForNonOptionalOnes) {
  const std::string minimal =
      R"({"id":1,"name":"n","slug":"s","description":null,)"
      R"("created_at":"2025-01-15T10:30:00Z","updated_at":"2025-01-15T10:30:00Z"})";
  const auto result = blog(minimal);
  ASSERT_TRUE(result) << result.error().message();
  EXPECT_FALSE(result->discoverable);
  EXPECT_EQ(result->description, std::nullopt);
  EXPECT_EQ(result->theme, std::nullopt);

  // Inserting at 1 puts "discoverable":null first. Its 20 characters put the reported column at
  // 21, just past the null.
  std::string with_null = minimal;
  with_null.insert(1, R"("discoverable":null,)");
  EXPECT_EQ(failure_of(blog(with_null)),
            "invalid type: null, expected a boolean in field `discoverable` of struct Blog at "
            "line 1 column 21");
}

// The refusal does not depend on the values: both "a" and a second null are refused.
TEST(BlogRecord, RefusesARepeatedFieldWhateverItsValues) {
  EXPECT_TRUE(fails_with(blog(R"({"id":1,"name":"a","name":"a"})"),
                         "duplicate field `name` of struct Blog"));
  EXPECT_TRUE(fails_with(blog(R"({"id":1,"description":null,"description":null})"),
                         "duplicate field `description`"));
}

// Of the absent fields, slug comes first in field order, so it is named. The fault is only known
// once the closing brace is read, and column 56 is one past the 55-character text.
TEST(BlogRecord, NamesTheFirstMissingFieldInFieldOrder) {
  EXPECT_EQ(failure_of(blog(R"({"updated_at":"2025-01-15T10:30:00Z","name":"n","id":1})")),
            "missing field `slug`, expected struct Blog at line 1 column 56");
}

TEST(BlogRecord, ArrayFormNeedsEveryRequiredPosition) {
  // Five elements are given, but the message says 13. That is the index of created_at, the first
  // required position the array leaves out. Column 22 is just past the 21-character text.
  const auto short_array = blog(R"([1,"n","s",null,null])");
  EXPECT_EQ(failure_of(short_array),
            "invalid length 13, expected struct Blog with 15 elements at line 1 column 22");
  const auto full =
      blog(R"([3,"Notes","notes","About",null,null,true,"dark",null,null,null,"en",null,)"
           R"("2025-01-15T10:30:00Z","2025-01-16T10:30:00Z"])");
  ASSERT_TRUE(full) << full.error().message();
  EXPECT_EQ(*full, expected_blog());
}

// Wraps the required Post fields. `fields` is pasted before the closing brace, so each one must
// start with a comma.
Result<Post> post(std::string_view fields) {
  const std::string json = R"({"id":9,"title":"T","slug":"t","status":"draft",)"
                           R"("created_at":"2025-01-15T10:30:00Z",)"
                           R"("updated_at":"2025-01-15T10:30:00Z")" +
                           std::string(fields) + "}";
  return read_document(json, parse_post);
}

// Absent tags read as an empty list, and an absent published_at as nullopt.
TEST(PostRecord, ReadsOptionalTimestampsAndTags) {
  const auto plain = post("");
  ASSERT_TRUE(plain) << plain.error().message();
  EXPECT_TRUE(plain->tags.empty());
  EXPECT_EQ(plain->published_at, std::nullopt);

  // Tags may mix the object and array forms in one list.
  const auto full = post(R"(,"published_at":"2025-03-01T00:30:00+02:00","content":"<p>x</p>",)"
                         R"("tags":[{"id":1,"name":"Travel","slug":"travel"},[2,"Food","food"]])");
  ASSERT_TRUE(full) << full.error().message();
  // 00:30 at +02:00 on 1 March is 22:30 UTC on 28 February, because 2025 has no 29 February.
  EXPECT_EQ(full->published_at, utc(2025, 2, 28, 22, 30, 0));
  EXPECT_EQ(full->content, "<p>x</p>");
  EXPECT_EQ(full->tags, (std::vector<Tag>{{1, "Travel", "travel"}, {2, "Food", "food"}}));
  EXPECT_TRUE(post(R"(,"published_at":null)"));
}

// Each fragment breaks one field. The message must carry that field's reason and, where given, its
// path through the enclosing structs.
TEST(PostRecord, RefusesMalformedFieldValues) {
  const std::pair<std::string, std::string> cases[] = {
      {R"(,"tags":null)", "invalid type: null, expected a sequence in field `tags`"},
      {R"(,"tags":[{"id":1,"name":"a"}])",
       "missing field `slug`, expected struct Tag in field `tags` of struct Post"},
      {R"(,"tags":["a"])", "invalid type: string \"a\", expected struct Tag"},
      {R"(,"published_at":"2025-01-15")", "refused timestamp: string \"2025-01-15\" (no time)"},
      {R"(,"published_at":"2025-01-15T10:30:00")", "(no UTC offset)"},
      {R"(,"published_at":"2025-02-30T10:30:00Z")", "(no such date)"},
      {R"(,"published_at":5)", "invalid type: integer `5`, expected a string"},
      {R"(,"excerpt":7)", "invalid type: integer `7`, expected a string in field `excerpt`"},
  };
  for (const auto& [fields, failure] : cases) {
    SCOPED_TRACE(fields);
    const auto result = post(fields);
    EXPECT_TRUE(fails_with(result, failure)) << failure_of(result);
  }
  // A float, a negative number and a quoted number are each refused as a Tag id.
  for (const char* id : {"12.0", "-3", R"("12")"}) {
    SCOPED_TRACE(id);
    const auto result =
        post(std::string(R"(,"tags":[{"id":)") + id + R"(,"name":"a","slug":"b"}])");
    EXPECT_FALSE(result);
  }
}

// Reads `json` as the tags list of an otherwise valid post.
TEST(TagRecord, ArrayFormMustHoldExactlyItsFields) {
  const auto tags = [](std::string_view json) { return post(R"(,"tags":)" + std::string(json)); };
  const auto read = tags(R"([[7,"Travel","travel"]])");
  ASSERT_TRUE(read) << read.error().message();
  EXPECT_EQ(read->tags, (std::vector<Tag>{{7, "Travel", "travel"}}));
  EXPECT_TRUE(fails_with(tags(R"([[7,"Travel"]])"),
                         "invalid length 2, expected struct Tag with 3 elements"));
  // One element too many is refused, not ignored.
  EXPECT_TRUE(fails_with(tags(R"([[7,"Travel","travel",1]])"),
                         "invalid length: more than 3 elements, expected struct Tag"));
  EXPECT_TRUE(fails_with(tags(R"([[7,"Travel","travel",]])"), "trailing comma"));
}

// 4294967295 is 2^32 - 1, the largest value that is read. One more is refused as out of range, not
// wrapped.
TEST(PaginationMetaRecord, HoldsUnsigned32BitNumbers) {
  const auto meta = [](std::string_view total) {
    return read_document(
        R"({"current_page":1,"last_page":2,"per_page":3,"total":)" + std::string(total) + "}",
        parse_pagination_meta);
  };
  ASSERT_TRUE(meta("4294967295"));
  EXPECT_EQ(meta("4294967295")->total, 4294967295u);
  EXPECT_TRUE(fails_with(meta("4294967296"), "invalid value: integer `4294967296`"));
}

// Both posts here are valid, so the page reads with its meta intact.
TEST(PostPage, OneBadPostFailsTheWholePage) {
  const std::string good =
      R"({"id":1,"title":"a","slug":"a","status":"draft","created_at":"2025-01-15T10:30:00Z",)"
      R"("updated_at":"2025-01-15T10:30:00Z"})";
  // Lacks status, the only difference from `good`.
  const std::string bad = R"({"id":2,"title":"b","slug":"b","created_at":"2025-01-15T10:30:00Z",)"
                          R"("updated_at":"2025-01-15T10:30:00Z"})";
  const std::string meta = R"("meta":{"current_page":1,"last_page":4,"per_page":2,"total":8})";
  const auto page =
      read_document("{\"data\":[" + good + "," + good + "]," + meta + "}", parse_post_page);
  ASSERT_TRUE(page) << page.error().message();
  EXPECT_EQ(page->data.size(), 2u);
  EXPECT_EQ(page->meta.last_page, 4u);
  // The message nests the failing field inside `data` of the page struct.
  EXPECT_TRUE(fails_with(
      read_document("{\"data\":[" + good + "," + bad + "]," + meta + "}", parse_post_page),
      "missing field `status`, expected struct Post in field `data` of "
      "struct PaginatedResponse"));
}

TEST(LoginRecords, ReadTheResponseAndTheRefusal) {
  const auto response =
      read_document(R"({"token":"k","user":{"name":"N","email":"e"}})", parse_login_response);
  ASSERT_TRUE(response);
  EXPECT_EQ(*response, (LoginResponse{"k", {"N", "e"}}));
  // Keys are matched exactly: "Token" is skipped as unknown, so `token` counts as missing.
  EXPECT_TRUE(fails_with(
      read_document(R"({"Token":"k","user":{"name":"N","email":"e"}})", parse_login_response),
      "missing field `token`"));
  EXPECT_TRUE(
      fails_with(read_document(R"({"token":"k","user":{"name":"N"}})", parse_login_response),
                 "missing field `email`, expected struct LoginUser"));

  // two_factor_required defaults to false when left out, in the object form and in the array form
  // alike.
  EXPECT_EQ(read_document(R"({"message":"no"})", parse_login_error), (LoginError{"no", false}));
  EXPECT_EQ(read_document(R"(["no",true])", parse_login_error), (LoginError{"no", true}));
  EXPECT_EQ(read_document(R"(["no"])", parse_login_error), (LoginError{"no", false}));
  EXPECT_TRUE(fails_with(read_document(R"({"two_factor_required":true})", parse_login_error),
                         "missing field `message`, expected struct LoginError"));
  // 0 is the index of message, the first required position.
  EXPECT_TRUE(fails_with(read_document("[]", parse_login_error),
                         "invalid length 0, expected struct LoginError with 2 elements"));
}

TEST(RegisterErrorRecord, ReadsTheFieldMessages) {
  const auto read = [](std::string_view json) { return read_document(json, parse_register_error); };
  // Inside the errors map a repeated key is not refused: the later list replaces the earlier one,
  // leaving two keys.
  const auto full =
      read(R"({"message":"bad","errors":{"email":["taken"],"name":[],"email":["x","y"]}})");
  ASSERT_TRUE(full) << full.error().message();
  ASSERT_TRUE(full->errors);
  EXPECT_EQ(full->errors->size(), 2u);
  EXPECT_EQ(full->errors->at("email"), (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(full->errors->at("name").empty());

  // A null and an absent errors member both read as nullopt.
  EXPECT_EQ(read(R"({"message":"bad","errors":null})"), (RegisterError{"bad", std::nullopt}));
  EXPECT_EQ(read(R"({"message":"bad"})"), (RegisterError{"bad", std::nullopt}));
  // Each case breaks one level of the errors member: a value that is not a list, a list item that
  // is not a string, a list in place of a map, a repeated field, and a missing message.
  const std::pair<std::string, std::string> refused[] = {
      {R"({"message":"bad","errors":{"email":"taken"}})", "expected a sequence"},
      {R"({"message":"bad","errors":{"email":[1]}})", "expected a string"},
      {R"({"message":"bad","errors":["taken"]})", "expected a map"},
      {R"({"message":"bad","errors":null,"errors":null})", "duplicate field `errors`"},
      {R"({"errors":{}})", "missing field `message`, expected struct RegisterError"},
  };
  for (const auto& [json, failure] : refused) {
    SCOPED_TRACE(json);
    EXPECT_TRUE(fails_with(read(json), failure)) << failure_of(read(json));
  }
}

TEST(StatisticsRecords, DefaultTheOptionalCountsAndLists) {
  const auto stats = [](std::string_view json) {
    return read_document(json, parse_blog_statistics);
  };
  // Zero counts and absent lists equal a default-constructed BlogStatistics.
  EXPECT_EQ(stats(R"({"total_views":0,"unique_visitors":0})"), BlogStatistics{});
  BlogStatistics counts_only;
  counts_only.total_views = 5;
  counts_only.unique_visitors = 3;
  // The array form may stop after the two required counts.
  EXPECT_EQ(stats("[5,3]"), counts_only);
  // 1 is the index of unique_visitors, the first required position that "[5]" leaves out.
  EXPECT_TRUE(
      fails_with(stats("[5]"), "invalid length 1, expected struct BlogStatistics with 8 elements"));
  EXPECT_TRUE(fails_with(stats(R"({"unique_visitors":1})"), "missing field `total_views`"));
  EXPECT_TRUE(fails_with(stats(R"({"total_views":1})"), "missing field `unique_visitors`"));

  // The day's date is kept as given, even "not a date". Absent visitors and percentages read as 0,
  // and the unknown "extra" in a referrer is skipped.
  const auto full = stats(R"({"total_views":10,"unique_visitors":4,"active_visitors":1,
    "views_by_day":[["not a date",42],{"date":"2025-01-15","count":1,"visitors":2}],
    "top_posts":[{"title":"T","slug":"t","views":8}],
    "by_device":[{"label":"Desktop","count":3}],"by_country":[["NL",2,50]],
    "by_referrer":[{"host":"example.org","count":5,"extra":[{}]}]})");
  ASSERT_TRUE(full) << full.error().message();
  EXPECT_EQ(full->views_by_day,
            (std::vector<DayViews>{{"not a date", 42, 0}, {"2025-01-15", 1, 2}}));
  EXPECT_EQ(full->top_posts, (std::vector<PostViews>{{"T", "t", 8}}));
  EXPECT_EQ(full->by_device, (std::vector<BreakdownItem>{{"Desktop", 3, 0}}));
  // A BreakdownItem in array form reads as label, count, then percentage.
  EXPECT_EQ(full->by_country, (std::vector<BreakdownItem>{{"NL", 2, 50}}));
  EXPECT_EQ(full->by_referrer, (std::vector<ReferrerItem>{{"example.org", 5}}));

  // Each case breaks one list: a fractional percentage, a short day array, a null list, and an
  // item missing a required field.
  const std::pair<std::string, std::string> refused[] = {
      {R"({"total_views":1,"unique_visitors":1,"by_device":[{"label":"a","count":1,"pct":12.5}]})",
       "floating point `12.5`, expected an unsigned 64-bit integer in field `pct` of struct "
       "BreakdownItem"},
      {R"({"total_views":1,"unique_visitors":1,"views_by_day":[["2025-01-15"]]})",
       "invalid length 1, expected struct DayViews with 3 elements"},
      {R"({"total_views":1,"unique_visitors":1,"top_posts":null})", "expected a sequence"},
      {R"({"total_views":1,"unique_visitors":1,"by_referrer":[{"host":"h"}]})",
       "missing field `count`, expected struct ReferrerItem"},
      {R"({"total_views":1,"unique_visitors":1,"top_posts":[{"title":"t","views":1}]})",
       "missing field `slug`, expected struct PostViews"},
  };
  for (const auto& [json, failure] : refused) {
    SCOPED_TRACE(json);
    EXPECT_TRUE(fails_with(stats(json), failure)) << failure_of(stats(json));
  }
}

}  // namespace
}  // namespace inkra::api
