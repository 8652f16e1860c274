#include "app/post_editing.h"

#include <algorithm>
#include <utility>

#include "api/requests.h"
#include "app/blog_target.h"
#include "app/editor_lines.h"
#include "app/html_edit.h"
#include "app/make_app.h"
#include "base/unicode.h"
#include "base/utf8.h"
#include "markup/html_to_markdown.h"
#include "markup/markdown_to_html.h"

namespace inkra::app {
namespace {

// A text without any markup is taken to be Markdown already.
bool holds_markup(std::string_view content) {
  return content.find('<') != std::string_view::npos;
}

// The Markdown the editor shows for a post's content; nothing when the content itself is
// edited: a text without markup, or HTML the converter refuses, is edited as it came.
std::optional<std::string> markdown_of(std::string_view content) {
  if (!holds_markup(content)) return std::nullopt;
  Result<std::string> markdown = markup::html_to_markdown(content);
  if (!markdown) return std::nullopt;
  return std::move(*markdown);
}

std::string joined_tag_names(const std::vector<api::Tag>& tags) {
  std::string joined;
  for (const api::Tag& tag : tags) {
    if (!joined.empty()) joined += ", ";
    joined += tag.name;
  }
  return joined;
}

std::string joined_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

// The piece without the white space at either end.
std::string_view trimmed(std::string_view piece) {
  std::size_t first = piece.size();
  std::size_t end = 0;
  for (std::size_t pos = 0; pos < piece.size();) {
    const utf8::Decoded decoded = utf8::decode(piece, pos);
    if (!unicode::is_white_space(decoded.code_point)) {
      if (first == piece.size()) first = pos;
      end = pos + decoded.length;
    }
    pos += decoded.length;
  }
  return first < end ? piece.substr(first, end - first) : std::string_view{};
}

// The editor lines of a text, each its own string.
std::vector<std::string> split_editor_lines(std::string_view text) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  for_each_editor_line(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// True when `lines` are exactly the editor lines of `text`.
bool holds_lines_of(const std::vector<std::string>& lines, std::string_view text) {
  std::size_t index = 0;
  bool same = true;
  for_each_editor_line(text, [&](std::string_view line) {
    same = same && index < lines.size() && lines[index] == line;
    ++index;
  });
  return same && index == lines.size();
}

// The content the editor was opened with, when its text still reads exactly as it did
// then; null otherwise, and for a new post.
const std::string* untouched_content(const state::App& app) {
  if (!app.opened_body || !app.current_post) return nullptr;
  const std::string& content = *app.opened_body->content;
  const std::optional<std::string>& markdown = app.opened_body->markdown;
  const std::string_view text = markdown ? std::string_view(*markdown) : content;
  return holds_lines_of(app.text_area.lines(), text) ? &content : nullptr;
}

// The HTML the editor showed as it is, when the text holds that rather than Markdown;
// null otherwise, and for a new post.
const std::string* edited_as_html(const state::App& app) {
  if (!app.opened_body || app.opened_body->markdown) return nullptr;
  const std::string& content = *app.opened_body->content;
  return holds_markup(content) ? &content : nullptr;
}

// The content a save sends. The editor's Markdown becomes HTML; HTML the editor showed as
// it is keeps what the writer did not touch.
std::string content_from_editor(const state::App& app) {
  if (const std::string* untouched = untouched_content(app)) return *untouched;
  if (const std::string* html = edited_as_html(app)) {
    return edited_html(*html, app.text_area.lines());
  }
  const std::string markdown = joined_lines(app.text_area.lines());
  return markdown.empty() ? std::string() : markup::markdown_to_html(markdown);
}

api::PostRequest request_from_editor(const state::App& app) {
  const bool is_new = !app.current_post.has_value();
  api::PostRequest request;
  request.title = app.post_title;
  request.slug = app.post_slug;
  // An update always sends the excerpt, so emptying it on the service is possible.
  if (!is_new || !app.post_excerpt.empty()) request.excerpt = app.post_excerpt;
  request.content = content_from_editor(app);
  // Only a creation names a status: publishing has requests of its own.
  if (is_new) request.status = "draft";
  request.tags = split_tags(app.post_tags);
  return request;
}

}  // namespace

void open_post_in_editor(state::App& app, std::optional<api::Post> post) {
  if (post) {
    app.post_title = post->title;
    app.post_slug = post->slug;
    app.post_excerpt = post->excerpt.value_or("");
    app.post_tags = joined_tag_names(post->tags);
    const std::string_view content = post->content ? std::string_view(*post->content) : "";
    std::optional<std::string> markdown = markdown_of(content);
    app.text_area = textarea::TextArea(split_editor_lines(markdown ? *markdown : content),
                                       editor_text_area_options());
    app.opened_body = state::OpenedBody{.markdown = std::move(markdown),
                                        .content = post->content ? post->content : SharedText("")};
  } else {
    app.post_title.clear();
    app.post_slug.clear();
    app.post_excerpt.clear();
    app.post_tags.clear();
    app.text_area = textarea::TextArea(editor_text_area_options());
    app.opened_body.reset();
  }
  app.current_post = std::move(post);
  app.modified = false;
  app.show_post_info = false;
  app.post_field = 0;
  app.screen = state::Screen::Editor;
}

void open_selected_post(state::App& app) {
  if (const api::Post* post = state::selected_post(app)) open_post_in_editor(app, *post);
}

void save_post(state::App& app) {
  const std::optional<BlogTarget> target = blog_target(app);
  if (!target) return;
  const api::PostRequest request = request_from_editor(app);
  Result<api::Post> saved =
      app.current_post ? target->client.update_post(target->slug, app.current_post->id, request)
                       : target->client.create_post(target->slug, request);
  if (!saved) return;
  app.current_post = std::move(*saved);
  app.modified = false;
}

void refetch_current_post(state::App& app, std::uint64_t post_id) {
  const std::optional<BlogTarget> target = blog_target(app);
  if (!target) return;
  if (Result<api::Post> post = target->client.get_post(target->slug, post_id)) {
    app.current_post = std::move(*post);
  }
}

std::vector<std::string> split_tags(std::string_view text) {
  std::vector<std::string> tags;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view piece = trimmed(text.substr(0, comma));
    if (!piece.empty()) tags.emplace_back(piece);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return tags;
}

}  // namespace inkra::app
