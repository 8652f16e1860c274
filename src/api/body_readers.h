#pragma once

#include <string_view>

#include "api/records.h"
#include "base/error.h"

// Whole-body readers: each reads one answer's top-level record from the bytes,
// allows only white space after it, and on failure gives an error whose message is
// the JSON reader's (case, key, value found, expected record, line and column).
namespace inkra::api {

// The list-blogs answer: a PaginatedResponse of Blog.
Result<PaginatedResponse<Blog>> read_blog_page_from_body(std::string_view body);
// The list-posts answer: a PaginatedResponse of Post.
Result<PaginatedResponse<Post>> read_post_page_from_body(std::string_view body);
// The Blog inside a DataWrapper answer (create blog).
Result<Blog> read_blog_data_from_body(std::string_view body);
// The Post inside a DataWrapper answer (get, create, update, publish, unpublish).
Result<Post> read_post_data_from_body(std::string_view body);
// The BlogStatistics inside a DataWrapper answer.
Result<BlogStatistics> read_blog_statistics_data_from_body(std::string_view body);
// The success answer of sign-in and registration.
Result<LoginResponse> read_login_response_from_body(std::string_view body);
// The refusal of a sign-in.
Result<LoginError> read_login_error_from_body(std::string_view body);
// The refusal of a registration.
Result<RegisterError> read_register_error_from_body(std::string_view body);

}  // namespace inkra::api
