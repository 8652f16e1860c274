/*
 * Turns whole response bodies into records: each reader pairs one kind of answer with its record
 * parser and hands both to read_document. Answers wrapped in a DataWrapper go through
 * read_wrapped, which reads the wrapper and keeps only its `data` member, so callers never see the
 * wrapper.
 */
#include "api/body_readers.h"

#include "api/record_readers.h"
#include "net/json_reader.h"

namespace inkra::api {

using net::JsonReader;
using net::read_document;

namespace {

// The record inside the DataWrapper answer that `parse` reads from the whole body.
template <class Parse>
auto read_wrapped(std::string_view body, Parse parse)
    -> Result<decltype(std::invoke(parse, std::declval<JsonReader&>())->data)> {
  // The return type is the type of the `data` member of what `parse` yields, so one template
  // serves the blog, post and statistics wrappers. A read failure is passed on before the wrapper
  // is opened.
  auto wrapper = read_document(body, parse);
  if (!wrapper) return forward_error(wrapper);
  return std::move(wrapper->data);
}

}  // namespace

Result<PaginatedResponse<Blog>> read_blog_page_from_body(std::string_view body) {
  return read_document(body, parse_blog_page);
}

Result<PaginatedResponse<Post>> read_post_page_from_body(std::string_view body) {
  return read_document(body, parse_post_page);
}

Result<Blog> read_blog_data_from_body(std::string_view body) {
  return read_wrapped(body, parse_blog_wrapper);
}

Result<Post> read_post_data_from_body(std::string_view body) {
  return read_wrapped(body, parse_post_wrapper);
}

Result<BlogStatistics> read_blog_statistics_data_from_body(std::string_view body) {
  return read_wrapped(body, parse_blog_statistics_wrapper);
}

Result<LoginResponse> read_login_response_from_body(std::string_view body) {
  return read_document(body, parse_login_response);
}

Result<LoginError> read_login_error_from_body(std::string_view body) {
  return read_document(body, parse_login_error);
}

Result<RegisterError> read_register_error_from_body(std::string_view body) {
  return read_document(body, parse_register_error);
}

}  // namespace inkra::api
