/*
 * Reads the API's response bodies into their structs through a JsonReader. Each record is
 * described once by a constexpr RecordSpec that lists, per JSON key, the member it fills, the
 * value reader that fills it and its presence rule; read_record walks that spec against the
 * reader. Nested records and lists are built by passing one reader's function address as another
 * field's reader, so a page reads its data list, whose elements are read by parse_blog or
 * parse_post. The public parse functions read one value at the reader's position and leave
 * checking the rest of the text to the caller.
 */
#include "api/record_readers.h"

#include "api/rfc3339.h"
#include "net/record_table.h"

namespace inkra::api {

using net::field;
using net::JsonReader;
using net::Presence;
using net::quote_value;
using net::read_list;
using net::read_optional;
using net::read_record;
using net::RecordSpec;

namespace {

constexpr Presence REQUIRED = Presence::required;
constexpr Presence DEFAULTED = Presence::defaulted;

// The string is consumed before it is parsed, so a refused timestamp reports the position after
// it. The message carries the quoted text and the parser's own reason, and reader.failure adds the
// field and the line and column.
Result<Timestamp> read_timestamp(JsonReader& reader) {
  auto text = reader.read_string();
  if (!text) return forward_error(text);
  auto instant = parse_rfc3339(*text);
  if (!instant) {
    return reader.failure("refused timestamp: string \"" + quote_value(*text) + "\" (" +
                          instant.error().message() +
                          "), expected an RFC 3339 date and time with an offset");
  }
  return instant;
}

using ErrorMap = std::unordered_map<std::string, std::vector<std::string>>;

// A null gives no map, while {} gives an empty one. The key buffer is reused for every member,
// with next_member replacing its contents. Each value must be an array of strings. A repeated key
// keeps its last list, so {"email":["taken"],"email":["bad"]} maps email to ["bad"].
Result<std::optional<ErrorMap>> read_error_map(JsonReader& reader) {
  if (reader.consume_null()) return std::nullopt;
  auto container = reader.open_object("a map of field names to message lists");
  if (!container) return forward_error(container);
  ErrorMap map;
  std::string key;
  for (;;) {
    auto more = reader.next_member(*container, key);
    if (!more) return forward_error(more);
    if (!*more) return map;
    auto messages = read_list<&JsonReader::read_string>(reader);
    if (!messages) return forward_error(messages);
    map.insert_or_assign(key, std::move(*messages));
  }
}

// Readers named by value kind, passed as template arguments to field. The optional forms yield
// none for null and otherwise the plain reader's value.
constexpr auto text = &JsonReader::read_string;
constexpr auto optional_text = &read_optional<&JsonReader::read_string>;
constexpr auto flag = &JsonReader::read_bool;
constexpr auto u64 = &JsonReader::read_u64;
constexpr auto u32 = &JsonReader::read_u32;
constexpr auto timestamp = &read_timestamp;
constexpr auto optional_timestamp = &read_optional<&read_timestamp>;

// Turns a spec into a function with an address of its own, one per spec. That lets it be the
// template argument of read_list, which takes only a reader callable with a JsonReader.
template <auto& layout>
auto read_record_with(JsonReader& reader) {
  return read_record(reader, layout);
}

// The count in RecordSpec is the number of fields listed, and the string names the record. Each
// entry ties a member to a reader and a JSON key, with REQUIRED or DEFAULTED handed to
// read_record.
constexpr RecordSpec<Tag, 3> TAG{"struct Tag",
                                 {{
                                     field<&Tag::id, u64>("id", REQUIRED),
                                     field<&Tag::name, text>("name", REQUIRED),
                                     field<&Tag::slug, text>("slug", REQUIRED),
                                 }}};

// A JSON array of Tag.
Result<std::vector<Tag>> parse_tag_list(JsonReader& reader) {
  return read_list<&read_record_with<TAG>>(reader);
}

constexpr RecordSpec<Blog, 15> BLOG{
    "struct Blog",
    {{
        field<&Blog::id, u64>("id", REQUIRED),
        field<&Blog::name, text>("name", REQUIRED),
        field<&Blog::slug, text>("slug", REQUIRED),
        field<&Blog::description, optional_text>("description", DEFAULTED),
        field<&Blog::author_name, optional_text>("author_name", DEFAULTED),
        field<&Blog::custom_domain, optional_text>("custom_domain", DEFAULTED),
        field<&Blog::discoverable, flag>("discoverable", DEFAULTED),
        field<&Blog::theme, optional_text>("theme", DEFAULTED),
        field<&Blog::meta_title, optional_text>("meta_title", DEFAULTED),
        field<&Blog::meta_description, optional_text>("meta_description", DEFAULTED),
        field<&Blog::og_image, optional_text>("og_image", DEFAULTED),
        field<&Blog::language, optional_text>("language", DEFAULTED),
        field<&Blog::canonical_url, optional_text>("canonical_url", DEFAULTED),
        field<&Blog::created_at, timestamp>("created_at", REQUIRED),
        field<&Blog::updated_at, timestamp>("updated_at", REQUIRED),
    }}};

// tags takes a nested array whose elements are each read against TAG. published_at uses
// optional_timestamp, so null is accepted there, while created_at and updated_at use timestamp,
// whose read_string refuses null.
constexpr RecordSpec<Post, 11> POST{
    "struct Post",
    {{
        field<&Post::id, u64>("id", REQUIRED),
        field<&Post::title, text>("title", REQUIRED),
        field<&Post::slug, text>("slug", REQUIRED),
        field<&Post::excerpt, optional_text>("excerpt", DEFAULTED),
        field<&Post::content, optional_text>("content", DEFAULTED),
        field<&Post::featured_image, optional_text>("featured_image", DEFAULTED),
        field<&Post::status, text>("status", REQUIRED),
        field<&Post::published_at, optional_timestamp>("published_at", DEFAULTED),
        field<&Post::tags, &parse_tag_list>("tags", DEFAULTED),
        field<&Post::created_at, timestamp>("created_at", REQUIRED),
        field<&Post::updated_at, timestamp>("updated_at", REQUIRED),
    }}};

// These are u32 fields: a whole number above 4294967295, a negative one, or one with a fraction
// fails here rather than being truncated.
constexpr RecordSpec<PaginationMeta, 4> PAGINATION_META{
    "struct PaginationMeta",
    {{
        field<&PaginationMeta::current_page, u32>("current_page", REQUIRED),
        field<&PaginationMeta::last_page, u32>("last_page", REQUIRED),
        field<&PaginationMeta::per_page, u32>("per_page", REQUIRED),
        field<&PaginationMeta::total, u32>("total", REQUIRED),
    }}};

// A variable template, so each item type and list reader instantiate their own spec. PAGE<Blog,
// &parse_blog_list> reads {"data":[...],"meta":{...}}, with both members marked REQUIRED.
template <class T, auto read_items>
constexpr RecordSpec<PaginatedResponse<T>, 2> PAGE{
    "struct PaginatedResponse",
    {{
        field<&PaginatedResponse<T>::data, read_items>("data", REQUIRED),
        field<&PaginatedResponse<T>::meta, &parse_pagination_meta>("meta", REQUIRED),
    }}};

// Wraps one value under the key data, read by parse; it is used for the single blog, post and
// statistics responses.
template <class T, auto parse>
constexpr RecordSpec<DataWrapper<T>, 1> DATA{
    "struct DataWrapper",
    {{
        field<&DataWrapper<T>::data, parse>("data", REQUIRED),
    }}};

constexpr RecordSpec<LoginUser, 2> LOGIN_USER{"struct LoginUser",
                                              {{
                                                  field<&LoginUser::name, text>("name", REQUIRED),
                                                  field<&LoginUser::email, text>("email", REQUIRED),
                                              }}};

constexpr RecordSpec<LoginResponse, 2> LOGIN_RESPONSE{
    "struct LoginResponse",
    {{
        field<&LoginResponse::token, text>("token", REQUIRED),
        field<&LoginResponse::user, &parse_login_user>("user", REQUIRED),
    }}};

constexpr RecordSpec<LoginError, 2> LOGIN_ERROR{
    "struct LoginError",
    {{
        field<&LoginError::message, text>("message", REQUIRED),
        field<&LoginError::two_factor_required, flag>("two_factor_required", DEFAULTED),
    }}};

// errors uses read_error_map, which itself accepts null as well as an object of message lists.
constexpr RecordSpec<RegisterError, 2> REGISTER_ERROR{
    "struct RegisterError",
    {{
        field<&RegisterError::message, text>("message", REQUIRED),
        field<&RegisterError::errors, &read_error_map>("errors", DEFAULTED),
    }}};

// date stays a string; it is not parsed as a timestamp.
constexpr RecordSpec<DayViews, 3> DAY_VIEWS{
    "struct DayViews",
    {{
        field<&DayViews::date, text>("date", REQUIRED),
        field<&DayViews::count, u64>("count", REQUIRED),
        field<&DayViews::visitors, u64>("visitors", DEFAULTED),
    }}};

constexpr RecordSpec<PostViews, 3> POST_VIEWS{"struct PostViews",
                                              {{
                                                  field<&PostViews::title, text>("title", REQUIRED),
                                                  field<&PostViews::slug, text>("slug", REQUIRED),
                                                  field<&PostViews::views, u64>("views", REQUIRED),
                                              }}};

constexpr RecordSpec<BreakdownItem, 3> BREAKDOWN_ITEM{
    "struct BreakdownItem",
    {{
        field<&BreakdownItem::label, text>("label", REQUIRED),
        field<&BreakdownItem::count, u64>("count", REQUIRED),
        field<&BreakdownItem::pct, u64>("pct", DEFAULTED),
    }}};

constexpr RecordSpec<ReferrerItem, 2> REFERRER_ITEM{
    "struct ReferrerItem",
    {{
        field<&ReferrerItem::host, text>("host", REQUIRED),
        field<&ReferrerItem::count, u64>("count", REQUIRED),
    }}};

// A JSON array of DayViews.
Result<std::vector<DayViews>> parse_day_views_list(JsonReader& reader) {
  return read_list<&read_record_with<DAY_VIEWS>>(reader);
}

// A JSON array of PostViews.
Result<std::vector<PostViews>> parse_post_views_list(JsonReader& reader) {
  return read_list<&read_record_with<POST_VIEWS>>(reader);
}

// A JSON array of BreakdownItem.
Result<std::vector<BreakdownItem>> parse_breakdown_list(JsonReader& reader) {
  return read_list<&read_record_with<BREAKDOWN_ITEM>>(reader);
}

// A JSON array of ReferrerItem.
Result<std::vector<ReferrerItem>> parse_referrer_list(JsonReader& reader) {
  return read_list<&read_record_with<REFERRER_ITEM>>(reader);
}

// The device and country breakdowns share one list reader and item spec. All counts here are u64,
// unlike the u32 pagination counts.
constexpr RecordSpec<BlogStatistics, 8> BLOG_STATISTICS{
    "struct BlogStatistics",
    {{
        field<&BlogStatistics::total_views, u64>("total_views", REQUIRED),
        field<&BlogStatistics::unique_visitors, u64>("unique_visitors", REQUIRED),
        field<&BlogStatistics::active_visitors, u64>("active_visitors", DEFAULTED),
        field<&BlogStatistics::views_by_day, &parse_day_views_list>("views_by_day", DEFAULTED),
        field<&BlogStatistics::top_posts, &parse_post_views_list>("top_posts", DEFAULTED),
        field<&BlogStatistics::by_device, &parse_breakdown_list>("by_device", DEFAULTED),
        field<&BlogStatistics::by_country, &parse_breakdown_list>("by_country", DEFAULTED),
        field<&BlogStatistics::by_referrer, &parse_referrer_list>("by_referrer", DEFAULTED),
    }}};

// A JSON array of Blog.
Result<std::vector<Blog>> parse_blog_list(JsonReader& reader) {
  // The Blog and Post lists reuse the public parse functions rather than read_record_with.
  return read_list<&parse_blog>(reader);
}

// A JSON array of Post.
Result<std::vector<Post>> parse_post_list(JsonReader& reader) {
  return read_list<&parse_post>(reader);
}

}  // namespace

// Each public parser reads one value from the reader's position and does not call finish. Wrapping
// it in read_document also checks that only white space follows.
Result<Blog> parse_blog(JsonReader& reader) {
  return read_record(reader, BLOG);
}
Result<Post> parse_post(JsonReader& reader) {
  return read_record(reader, POST);
}
Result<LoginUser> parse_login_user(JsonReader& reader) {
  return read_record(reader, LOGIN_USER);
}
Result<PaginationMeta> parse_pagination_meta(JsonReader& reader) {
  return read_record(reader, PAGINATION_META);
}
Result<BlogStatistics> parse_blog_statistics(JsonReader& reader) {
  return read_record(reader, BLOG_STATISTICS);
}

// The pages and wrappers instantiate PAGE and DATA here, with the element readers defined above.
Result<PaginatedResponse<Blog>> parse_blog_page(JsonReader& reader) {
  return read_record(reader, PAGE<Blog, &parse_blog_list>);
}
Result<PaginatedResponse<Post>> parse_post_page(JsonReader& reader) {
  return read_record(reader, PAGE<Post, &parse_post_list>);
}
Result<DataWrapper<Blog>> parse_blog_wrapper(JsonReader& reader) {
  return read_record(reader, DATA<Blog, &parse_blog>);
}
Result<DataWrapper<Post>> parse_post_wrapper(JsonReader& reader) {
  return read_record(reader, DATA<Post, &parse_post>);
}
Result<DataWrapper<BlogStatistics>> parse_blog_statistics_wrapper(JsonReader& reader) {
  return read_record(reader, DATA<BlogStatistics, &parse_blog_statistics>);
}
Result<LoginResponse> parse_login_response(JsonReader& reader) {
  return read_record(reader, LOGIN_RESPONSE);
}
Result<LoginError> parse_login_error(JsonReader& reader) {
  return read_record(reader, LOGIN_ERROR);
}
Result<RegisterError> parse_register_error(JsonReader& reader) {
  return read_record(reader, REGISTER_ERROR);
}

}  // namespace inkra::api
