#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "api/records.h"
#include "api/requests.h"
#include "base/error.h"
#include "config/config.h"
#include "net/http.h"

// The client of the service's REST API for one signed-in account. Every operation
// blocks until its answer is in and fails with one text naming the operation and the
// step that failed (send, status 400 to 599, or reading the body) over the cause.
namespace inkra::api {

class ApiClient {
 public:
  // Returns a client for the config's key and address, or "Invalid API key for header"
  // when the key holds a control character other than tab, or "Failed to build HTTP
  // client". The address is looked at only when a request is sent.
  static Result<ApiClient> create(config::Config config);

  // The key and address as given to `create`.
  const std::string& api_key() const { return api_key_; }
  const std::string& base_url() const { return base_url_; }

  // Returns one page of the account's blogs.
  Result<PaginatedResponse<Blog>> list_blogs(std::uint32_t page);
  // Returns the blog the service created.
  Result<Blog> create_blog(const CreateBlogRequest& request);
  // Returns one page of the blog's posts, only those of `status` when one is given.
  Result<PaginatedResponse<Post>> list_posts(std::string_view blog_slug, std::uint32_t page,
                                             const std::optional<std::string>& status);
  // Returns the post the service created in the blog.
  Result<Post> create_post(std::string_view blog_slug, const PostRequest& request);
  // Returns one post of the blog.
  Result<Post> get_post(std::string_view blog_slug, std::uint64_t post_id);
  // Returns the post as the service saved it.
  Result<Post> update_post(std::string_view blog_slug, std::uint64_t post_id,
                           const PostRequest& request);
  // Deletes the post; the answer's body is not read.
  Status delete_post(std::string_view blog_slug, std::uint64_t post_id);
  // Returns the post after publishing it.
  Result<Post> publish_post(std::string_view blog_slug, std::uint64_t post_id);
  // Returns the post after taking it back to a draft.
  Result<Post> unpublish_post(std::string_view blog_slug, std::uint64_t post_id);
  // Returns the blog's statistics for the last `period_days` days.
  Result<BlogStatistics> get_statistics(std::string_view blog_slug, std::uint32_t period_days);

 private:
  ApiClient(std::string api_key, std::string base_url, net::HttpClient http)
      : api_key_(std::move(api_key)), base_url_(std::move(base_url)), http_(std::move(http)) {}

  std::string api_key_;
  std::string base_url_;
  net::HttpClient http_;
};

}  // namespace inkra::api
