/*
 * Builds api::Post and api::Blog records for tests, filling only the fields a test gives and
 * leaving the rest at their defaults.
 */
#include "support/record_builders.h"

#include <utility>

#include "base/ascii.h"

namespace inkra::test_support {

api::Post make_post(PostFields fields) {
  api::Post post;
  post.title = std::move(fields.title);
  post.slug = std::move(fields.slug);
  post.status = std::move(fields.status);
  post.tags = std::move(fields.tags);
  post.created_at = fields.created_at;
  return post;
}

api::Blog make_blog(std::string name, std::optional<std::string> slug) {
  api::Blog blog;
  // The slug is taken from the name before the name is moved into the blog.
  blog.slug = slug ? std::move(*slug) : ascii::lowered(name);
  blog.name = std::move(name);
  return blog;
}

}  // namespace inkra::test_support
