#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records.h"

// Service records for tests, with only the fields a test tells apart filled in.
namespace inkra::test_support {

// The fields of a post that tests choose; every other field keeps api::Post's default.
// Each has a default of its own, so a caller names only the fields it sets.
struct PostFields {
  std::string title{};
  std::string slug{};
  std::string status = "draft";
  std::vector<api::Tag> tags{};
  api::Timestamp created_at{};
};

// Returns a post with those fields.
api::Post make_post(PostFields fields);

// Returns a blog of that name and slug; without a slug, the name in lower case.
api::Blog make_blog(std::string name, std::optional<std::string> slug = std::nullopt);

}  // namespace inkra::test_support
