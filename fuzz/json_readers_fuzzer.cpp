#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "api/body_readers.h"
#include "api/json_reader.h"
#include "api/json_string.h"

// Every whole-body reader over the same bytes: each must end with a value or an error.
// The bytes also end a string longer than the decoder's stack chunk, so the chunk's end
// and the sizing of long strings meet every escape and character; the first byte moves
// the chunk's end across the input.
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
  if (size > 0) {
    const std::size_t plain = inkra::api::STRING_CHUNK - 256 + data[0];
    const std::string text = "\"" + std::string(plain, 'p') + std::string(body.substr(1));
    (void)inkra::api::read_document(
        text, [](inkra::api::JsonReader& reader) { return reader.read_string(); });
  }
  return 0;
}
