#pragma once

#include <optional>
#include <string>

#include "api/api_client.h"
#include "state/app.h"

namespace inkra::app {

// The client and the selected blog's slug that a blog request goes to. The slug is a
// copy, so the request may replace the lists it came from.
struct BlogTarget {
  api::ApiClient& client;
  std::string slug;
};

// Returns where a request about the selected blog goes, or none when there is no
// client or App.selected_blog lies outside App.blogs.
std::optional<BlogTarget> blog_target(state::App& app);

}  // namespace inkra::app
