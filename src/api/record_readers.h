#pragma once

#include "api/records.h"
#include "net/json_reader.h"

// Value readers of the service records. Each takes the reader before a value (white
// space may come first), reads it as the record (object or array form), leaves the
// reader just after it, and gives the value or the reader's failure. Nothing is kept between calls.
//
// Every reader is named for what it gives: `parse_x` from the JSON reader,
// `read_x_from_body` from a whole body, `read_x` from a whole response (response_readers.h);
// `x_list` is a JSON array, `x_page` a `PaginatedResponse`, `x_wrapper` a `DataWrapper`,
// and `x_data` the record inside a `DataWrapper`.
namespace inkra::api {

// One Blog.
Result<Blog> parse_blog(net::JsonReader& reader);
// One Post.
Result<Post> parse_post(net::JsonReader& reader);
// One LoginUser.
Result<LoginUser> parse_login_user(net::JsonReader& reader);
// One PaginationMeta.
Result<PaginationMeta> parse_pagination_meta(net::JsonReader& reader);
// One BlogStatistics.
Result<BlogStatistics> parse_blog_statistics(net::JsonReader& reader);

// The envelopes and refusals that make up whole answers.
// One PaginatedResponse of Blog.
Result<PaginatedResponse<Blog>> parse_blog_page(net::JsonReader& reader);
// One PaginatedResponse of Post.
Result<PaginatedResponse<Post>> parse_post_page(net::JsonReader& reader);
// One DataWrapper of Blog.
Result<DataWrapper<Blog>> parse_blog_wrapper(net::JsonReader& reader);
// One DataWrapper of Post.
Result<DataWrapper<Post>> parse_post_wrapper(net::JsonReader& reader);
// One DataWrapper of BlogStatistics.
Result<DataWrapper<BlogStatistics>> parse_blog_statistics_wrapper(net::JsonReader& reader);
// One LoginResponse.
Result<LoginResponse> parse_login_response(net::JsonReader& reader);
// One LoginError.
Result<LoginError> parse_login_error(net::JsonReader& reader);
// One RegisterError; `errors` must be null or an object of string arrays, and a key
// repeated inside it keeps its last list.
Result<RegisterError> parse_register_error(net::JsonReader& reader);

}  // namespace inkra::api
