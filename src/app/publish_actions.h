#pragma once

#include <cstdint>

#include "state/app.h"

// The editor's confirmed publishing actions. Neither changes the screen, the text area
// or the post-info texts; failed requests are dropped.
namespace inkra::app {

// Saves the editor first (whatever that gives), then publishes post `post_id` of the
// selected blog and, when that succeeds, takes the service's copy as App.current_post.
void publish_edited_post(state::App& app, std::uint64_t post_id);

// Takes post `post_id` of the selected blog back to a draft and, when that succeeds,
// takes the service's copy as App.current_post.
void unpublish_edited_post(state::App& app, std::uint64_t post_id);

}  // namespace inkra::app
