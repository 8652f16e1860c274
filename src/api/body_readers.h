#pragma once

#include <string_view>

#include "api/records.h"
#include "base/error.h"

// Whole-body readers: each reads one answer's top-level record from the bytes,
// allows only white space after it, and on failure gives an error whose message is
// the JSON reader's (case, key, value found, expected record, line and column).
namespace inkra::api {

Result<PaginatedResponse<Blog>> read_blog_page(std::string_view body);
Result<PaginatedResponse<Post>> read_post_page(std::string_view body);
// The record inside a DataWrapper answer.
Result<Blog> read_blog_data(std::string_view body);
Result<Post> read_post_data_body(std::string_view body);
Result<BlogStatistics> read_statistics_data(std::string_view body);
Result<LoginResponse> read_login_response_body(std::string_view body);
Result<LoginError> read_login_error(std::string_view body);
Result<RegisterError> read_register_error(std::string_view body);

}  // namespace inkra::api
