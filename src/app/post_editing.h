#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/records.h"
#include "state/app.h"

// Moving a post between its two forms: the service's record with HTML content, and the
// editor's Markdown lines with the four post-info texts.
namespace inkra::app {

// Fills the editor from `post` (or empties it for a new post when none), with a fresh
// text area, and switches to the Editor screen. HTML content is edited as Markdown;
// content the converter cannot take is edited as it came. Never fails.
void open_post_in_editor(state::App& app, std::optional<api::Post> post);

// Opens a copy of the selected post in the editor; does nothing when none is selected.
void open_selected_post(state::App& app);

// Sends the editor's text (as HTML) and post-info fields to the selected blog: a new
// draft when App.current_post is absent, else an update of that post. On success
// App.current_post becomes the service's answer and App.modified false; without a
// client or selected blog, or when the request fails, nothing changes.
void save_post(state::App& app);

// Replaces App.current_post with the service's copy of post `post_id` of the selected
// blog; without a client or selected blog, or when the request fails, nothing changes.
void refetch_current_post(state::App& app, std::uint64_t post_id);

// Returns the tags of a comma-separated text, in order with repeats: each piece trimmed
// of Unicode white space, empty pieces dropped.
std::vector<std::string> split_tags(std::string_view text);

}  // namespace inkra::app
