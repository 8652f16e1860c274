#include <cstddef>
#include <cstdint>
#include <string_view>

#include "api/body_readers.h"

// Every whole-body reader over the same bytes: each must end with a value or an error.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  (void)inkra::api::read_blog_page_from_body(body);
  (void)inkra::api::read_post_page_from_body(body);
  (void)inkra::api::read_blog_data_from_body(body);
  (void)inkra::api::read_post_data_from_body(body);
  (void)inkra::api::read_statistics_data_from_body(body);
  (void)inkra::api::read_login_response_from_body(body);
  (void)inkra::api::read_login_error_from_body(body);
  (void)inkra::api::read_register_error_from_body(body);
  return 0;
}
