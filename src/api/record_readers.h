#pragma once

#include <vector>

#include "api/records.h"
#include "net/json_reader.h"

// Value readers of the service records. Each takes the reader before a value (white
// space may come first), reads it as the record (object or array form) or as a JSON
// array of records, leaves the reader just after it, and gives the value or the
// reader's failure. Nothing is kept between calls.
namespace inkra::api {

// One Blog.
Result<Blog> read_blog(net::JsonReader& reader);
// A JSON array of Blog.
Result<std::vector<Blog>> read_blog_list(net::JsonReader& reader);
// One Post.
Result<Post> read_post(net::JsonReader& reader);
// A JSON array of Post.
Result<std::vector<Post>> read_post_list(net::JsonReader& reader);
// A JSON array of Tag.
Result<std::vector<Tag>> read_tag_list(net::JsonReader& reader);
// One LoginUser.
Result<LoginUser> read_login_user(net::JsonReader& reader);
// One PaginationMeta.
Result<PaginationMeta> read_pagination_meta(net::JsonReader& reader);
// One BlogStatistics.
Result<BlogStatistics> read_blog_statistics(net::JsonReader& reader);
// A JSON array of DayViews.
Result<std::vector<DayViews>> read_day_views_list(net::JsonReader& reader);
// A JSON array of PostViews.
Result<std::vector<PostViews>> read_post_views_list(net::JsonReader& reader);
// A JSON array of BreakdownItem.
Result<std::vector<BreakdownItem>> read_breakdown_list(net::JsonReader& reader);
// A JSON array of ReferrerItem.
Result<std::vector<ReferrerItem>> read_referrer_list(net::JsonReader& reader);

// The envelopes and refusals that make up whole answers.
// One PaginatedResponse of Blog.
Result<PaginatedResponse<Blog>> read_blog_page(net::JsonReader& reader);
// One PaginatedResponse of Post.
Result<PaginatedResponse<Post>> read_post_page(net::JsonReader& reader);
// One DataWrapper of Blog.
Result<DataWrapper<Blog>> read_blog_data(net::JsonReader& reader);
// One DataWrapper of Post.
Result<DataWrapper<Post>> read_post_data(net::JsonReader& reader);
// One DataWrapper of BlogStatistics.
Result<DataWrapper<BlogStatistics>> read_statistics_data(net::JsonReader& reader);
// One LoginResponse.
Result<LoginResponse> read_login_response(net::JsonReader& reader);
// One LoginError.
Result<LoginError> read_login_error(net::JsonReader& reader);
// One RegisterError; `errors` must be null or an object of string arrays, and a key
// repeated inside it keeps its last list.
Result<RegisterError> read_register_error(net::JsonReader& reader);

}  // namespace inkra::api
