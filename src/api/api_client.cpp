/*
 * Each operation builds a request with make_request, adds a query or JSON body, and hands it to
 * fetch, which sends it through exchange and then reads the body with the operation's reader.
 * Failures come back under one of the operation's three texts: send when no response arrived,
 * status for 400 to 599, parse when the reader fails. make_request makes the HTTP client skip the
 * body of an error status, since exchange fails on that status before any reader runs. create
 * checks the bearer header and builds the HTTP client that every request shares.
 */
#include "api/api_client.h"

#include <algorithm>
#include <utility>

#include "api/body_readers.h"
#include "api/json_writer.h"
#include "api/response_readers.h"
#include "api/service_request.h"
#include "net/url_encoding.h"

namespace inkra::api {

using net::encode_path_segment;
using net::HttpClient;
using net::HttpMethod;
using net::HttpRequest;
using net::HttpResponse;

namespace {

// The three failure texts of one operation.
struct OperationTexts {
  // Given to fail over the HTTP client's own error when no response arrived.
  const char* send;
  // Given to fail over a "Server answered with status N" error.
  const char* status;
  // Passed to with_context together with the reader's result.
  const char* parse;
};

constexpr OperationTexts LIST_BLOGS{"Failed to send list blogs request",
                                    "List blogs request failed",
                                    "Failed to parse list blogs response"};
constexpr OperationTexts CREATE_BLOG{"Failed to send create blog request",
                                     "Create blog request failed",
                                     "Failed to parse create blog response"};
constexpr OperationTexts LIST_POSTS{"Failed to send list posts request",
                                    "List posts request failed",
                                    "Failed to parse list posts response"};
constexpr OperationTexts CREATE_POST{"Failed to send create post request",
                                     "Create post request failed",
                                     "Failed to parse create post response"};
constexpr OperationTexts GET_POST{"Failed to send get post request", "Get post request failed",
                                  "Failed to parse get post response"};
constexpr OperationTexts UPDATE_POST{"Failed to send update post request",
                                     "Update post request failed",
                                     "Failed to parse update post response"};
// delete_post goes through exchange and never through fetch, so this parse text is never read.
constexpr OperationTexts DELETE_POST{"Failed to send delete post request",
                                     "Delete post request failed", nullptr};
constexpr OperationTexts PUBLISH_POST{"Failed to send publish post request",
                                      "Publish post request failed",
                                      "Failed to parse publish post response"};
constexpr OperationTexts UNPUBLISH_POST{"Failed to send unpublish post request",
                                        "Unpublish post request failed",
                                        "Failed to parse unpublish post response"};
constexpr OperationTexts GET_STATISTICS{"Failed to send get statistics request",
                                        "Get statistics request failed",
                                        "Failed to parse statistics response"};

// Header values may hold tab and any byte from 0x20 up except DEL.
bool is_valid_header_value(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char c) {
    // Without the cast, a signed char would make bytes from 0x80 up negative and reject them as
    // controls; with it, "Bearer é" passes and "Bearer ab\n" fails on 0x0A.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\t') || byte == 0x7F;
  });
}

std::string posts_path(std::string_view blog_slug) {
  // Letters such as "travel" keep their form under percent-encoding, so the path is
  // "/blogs/travel/posts"; post_path then gives "/blogs/travel/posts/42" for post 42.
  return "/blogs/" + encode_path_segment(blog_slug) + "/posts";
}

std::string post_path(std::string_view blog_slug, std::uint64_t post_id) {
  return posts_path(blog_slug) + "/" + std::to_string(post_id);
}

// Both ends count, so 400 and 599 are errors while 399 and 600 pass; make_request's wants_body
// uses the same test.
bool is_error_status(long status) {
  return status >= 400 && status <= 599;
}

// Sends the request and judges its status: the send text when no response came, the
// status text for 400 to 599.
Result<HttpResponse> exchange(HttpClient& http, const HttpRequest& request,
                              const OperationTexts& texts) {
  Result<HttpResponse> response = http.send(request);
  if (!response) return fail(texts.send, std::move(response.error()));
  // Only reached once a response exists: a 404 on get_post fails as "Get post request failed" over
  // "Server answered with status 404".
  if (is_error_status(response->status)) {
    return fail(texts.status,
                Error("Server answered with status " + std::to_string(response->status)));
  }
  return response;
}

// forward_error carries the exchange failure over into a Result<T>, so the reader only ever sees a
// response whose status was judged good.
template <class T>
Result<T> fetch(HttpClient& http, const HttpRequest& request, const OperationTexts& texts,
                Result<T> (*reader)(HttpResponse)) {
  Result<HttpResponse> response = exchange(http, request, texts);
  if (!response) return forward_error(response);
  return with_context(reader(std::move(*response)), texts.parse);
}

// Making the body reader a template argument turns it into a plain function with no capture, which
// fits fetch's function-pointer parameter.
template <auto BodyReader>
auto read_response_with(HttpResponse response) {
  return read_response(std::move(response), BodyReader);
}

// A request whose answer is judged at its head when the status is 400 to 599: that
// answer's body is not read.
HttpRequest make_request(HttpMethod method, const std::string& base_url, std::string_view path) {
  // The lambda captures nothing and uses the same range as exchange, so the client never downloads
  // a body that would only be thrown away.
  return HttpRequest{.method = method,
                     .url = service_url(base_url, path),
                     .wants_body = [](long status) { return !is_error_status(status); }};
}

}  // namespace

Result<ApiClient> ApiClient::create(config::Config config) {
  // The check covers the whole header value, so a tab in the key is allowed and a CR or LF is
  // refused before any client exists.
  std::string authorization = "Bearer " + config.api_key;
  if (!is_valid_header_value(authorization)) return fail("Invalid API key for header");
  // These two headers go out on every request this client sends, so the operations never set them
  // one by one.
  auto http =
      HttpClient::create({.default_headers = {{"Accept", "application/json"},
                                              {"Authorization", std::move(authorization)}}});
  if (!http) return fail("Failed to build HTTP client", std::move(http.error()));
  // The config is taken by value, so its key and address are moved into the client without copies.
  return ApiClient(std::move(config.api_key), std::move(config.base_url), std::move(*http));
}

Result<PaginatedResponse<Blog>> ApiClient::list_blogs(std::uint32_t page) {
  HttpRequest request = make_request(HttpMethod::Get, base_url_, "/blogs");
  request.query = {{"page", std::to_string(page)}};
  return fetch(http_, request, LIST_BLOGS, read_response_with<read_blog_page_from_body>);
}

Result<Blog> ApiClient::create_blog(const CreateBlogRequest& body) {
  HttpRequest request = make_request(HttpMethod::Post, base_url_, "/blogs");
  request.body = json_body(to_json(body));
  return fetch(http_, request, CREATE_BLOG, read_response_with<read_blog_data_from_body>);
}

Result<PaginatedResponse<Post>> ApiClient::list_posts(std::string_view blog_slug,
                                                      std::uint32_t page,
                                                      const std::optional<std::string>& status) {
  HttpRequest request = make_request(HttpMethod::Get, base_url_, posts_path(blog_slug));
  request.query = {{"page", std::to_string(page)}};
  // The status filter goes after the page, giving "page=2&status=draft" when both are set.
  if (status) request.query.emplace_back("status", *status);
  return fetch(http_, request, LIST_POSTS, read_response_with<read_post_page_from_body>);
}

Result<Post> ApiClient::create_post(std::string_view blog_slug, const PostRequest& body) {
  HttpRequest request = make_request(HttpMethod::Post, base_url_, posts_path(blog_slug));
  request.body = json_body(to_json(body));
  // read_post_data already has the reader signature fetch wants, so it needs no read_response_with
  // wrapper.
  return fetch(http_, request, CREATE_POST, read_post_data);
}

Result<Post> ApiClient::get_post(std::string_view blog_slug, std::uint64_t post_id) {
  const HttpRequest request =
      make_request(HttpMethod::Get, base_url_, post_path(blog_slug, post_id));
  return fetch(http_, request, GET_POST, read_post_data);
}

Result<Post> ApiClient::update_post(std::string_view blog_slug, std::uint64_t post_id,
                                    const PostRequest& body) {
  HttpRequest request = make_request(HttpMethod::Put, base_url_, post_path(blog_slug, post_id));
  request.body = json_body(to_json(body));
  return fetch(http_, request, UPDATE_POST, read_post_data);
}

Status ApiClient::delete_post(std::string_view blog_slug, std::uint64_t post_id) {
  HttpRequest request = make_request(HttpMethod::Delete, base_url_, post_path(blog_slug, post_id));
  // Whatever the status, the answer's body is not read.
  request.wants_body = [](long) { return false; };
  // exchange alone is enough because there is no body to parse; a good status returns an empty
  // Status.
  Result<HttpResponse> response = exchange(http_, request, DELETE_POST);
  if (!response) return forward_error(response);
  return {};
}

Result<Post> ApiClient::publish_post(std::string_view blog_slug, std::uint64_t post_id) {
  const HttpRequest request =
      make_request(HttpMethod::Post, base_url_, post_path(blog_slug, post_id) + "/publish");
  return fetch(http_, request, PUBLISH_POST, read_post_data);
}

Result<Post> ApiClient::unpublish_post(std::string_view blog_slug, std::uint64_t post_id) {
  const HttpRequest request =
      make_request(HttpMethod::Post, base_url_, post_path(blog_slug, post_id) + "/unpublish");
  return fetch(http_, request, UNPUBLISH_POST, read_post_data);
}

Result<BlogStatistics> ApiClient::get_statistics(std::string_view blog_slug,
                                                 std::uint32_t period_days) {
  // The path is built here rather than with posts_path because statistics hang off the blog, not
  // off its posts.
  HttpRequest request = make_request(HttpMethod::Get, base_url_,
                                     "/blogs/" + encode_path_segment(blog_slug) + "/statistics");
  // The service takes the day count under the key "period", so 30 sends "period=30".
  request.query = {{"period", std::to_string(period_days)}};
  return fetch(http_, request, GET_STATISTICS,
               read_response_with<read_blog_statistics_data_from_body>);
}

}  // namespace inkra::api
