#pragma once

#include "state/app.h"

// The loads that fill the main screen from the service. Each needs App.client (and all
// but load_blogs the selected blog); without them it sends nothing. A failed request is
// dropped and the fields keep what they held.
namespace inkra::app {

// Replaces App.blogs with the first page of blogs; when that is not empty, goes on
// with refresh_posts_and_tags.
void load_blogs(state::App& app);

// Replaces App.posts and App.last_page with page App.page of the selected blog's
// posts and puts the selection on the first row.
void load_posts(state::App& app);

// Replaces App.tags with the distinct tags (by id, first met kept) of the posts on
// page 1 of the selected blog.
void load_tags(state::App& app);

// Replaces App.stats with the selected blog's statistics for App.stats_period days.
void load_stats(state::App& app);

// Runs load_posts, then load_tags.
void refresh_posts_and_tags(state::App& app);

}  // namespace inkra::app
