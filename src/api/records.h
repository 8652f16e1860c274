#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/shared_text.h"

// The service's records as its answers carry them. Plain data: read once from a
// body, then held and copied by the application.
namespace inkra::api {

// An instant in UTC, to the microsecond.
using Timestamp = std::chrono::sys_time<std::chrono::microseconds>;

struct Tag {
  std::uint64_t id = 0;
  std::string name;
  std::string slug;
  bool operator==(const Tag&) const = default;
};

struct Blog {
  std::uint64_t id = 0;
  std::string name;
  std::string slug;
  std::optional<std::string> description;
  std::optional<std::string> author_name;
  std::optional<std::string> custom_domain;
  bool discoverable = false;
  std::optional<std::string> theme;
  std::optional<std::string> meta_title;
  std::optional<std::string> meta_description;
  std::optional<std::string> og_image;
  std::optional<std::string> language;
  std::optional<std::string> canonical_url;
  Timestamp created_at{};
  Timestamp updated_at{};
  bool operator==(const Blog&) const = default;
};

struct Post {
  std::uint64_t id = 0;
  std::string title;
  std::string slug;
  std::optional<std::string> excerpt;
  SharedText content;  // HTML
  std::optional<std::string> featured_image;
  std::string status;
  std::optional<Timestamp> published_at;
  std::vector<Tag> tags;
  Timestamp created_at{};
  Timestamp updated_at{};
  bool operator==(const Post&) const = default;
};

// Whether the post is out for readers: its status is exactly "published"; any other
// status, whatever its case, counts as a draft.
inline bool is_published(const Post& post) {
  return post.status == "published";
}

struct PaginationMeta {
  std::uint32_t current_page = 0;
  std::uint32_t last_page = 0;
  std::uint32_t per_page = 0;
  std::uint32_t total = 0;
  bool operator==(const PaginationMeta&) const = default;
};

template <class T>
struct PaginatedResponse {
  std::vector<T> data;
  PaginationMeta meta;
  bool operator==(const PaginatedResponse&) const = default;
};

// The envelope of a single-record answer.
template <class T>
struct DataWrapper {
  T data;
  bool operator==(const DataWrapper&) const = default;
};

struct LoginUser {
  std::string name;
  std::string email;
  bool operator==(const LoginUser&) const = default;
};

struct LoginResponse {
  std::string token;
  LoginUser user;
  bool operator==(const LoginResponse&) const = default;
};

// The refusal of a sign-in.
struct LoginError {
  std::string message;
  bool two_factor_required = false;
  bool operator==(const LoginError&) const = default;
};

// The refusal of a registration; `errors` maps a field to its messages.
struct RegisterError {
  std::string message;
  std::optional<std::unordered_map<std::string, std::vector<std::string>>> errors;
  bool operator==(const RegisterError&) const = default;
};

// Visitor statistics of one blog for a period.
struct DayViews {
  std::string date;  // the service's text, never parsed
  std::uint64_t count = 0;
  std::uint64_t visitors = 0;
  bool operator==(const DayViews&) const = default;
};

struct PostViews {
  std::string title;
  std::string slug;
  std::uint64_t views = 0;
  bool operator==(const PostViews&) const = default;
};

struct BreakdownItem {
  std::string label;
  std::uint64_t count = 0;
  std::uint64_t pct = 0;
  bool operator==(const BreakdownItem&) const = default;
};

struct ReferrerItem {
  std::string host;
  std::uint64_t count = 0;
  bool operator==(const ReferrerItem&) const = default;
};

struct BlogStatistics {
  std::uint64_t total_views = 0;
  std::uint64_t unique_visitors = 0;
  std::uint64_t active_visitors = 0;
  std::vector<DayViews> views_by_day;
  std::vector<PostViews> top_posts;
  std::vector<BreakdownItem> by_device;
  std::vector<BreakdownItem> by_country;
  std::vector<ReferrerItem> by_referrer;
  bool operator==(const BlogStatistics&) const = default;
};

}  // namespace inkra::api
