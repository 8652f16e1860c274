/*
 * Writes the service's records as JSON by string concatenation, each field in a fixed order, and
 * reads request body members with simdjson. Nested records have local json_of overloads that join
 * turns into arrays, next to the header's overloads. Unset optional texts and timestamps come out
 * as null. json_page and json_data only wrap elements already written, so callers serialize each
 * element first and then pick the envelope.
 */
#include "support/fake_json.h"

#include <simdjson.h>

#include <chrono>
#include <cstdio>

namespace inkra::fake {
namespace {

// `text` is a std::optional<std::string> or a SharedText.
template <class OptionalText>
std::string optional_text(const OptionalText& text) {
  // An unset text becomes the JSON literal null, not an empty string.
  return text ? json_string(*text) : "null";
}

// Nested records have no public writer; join reaches these by overload.
std::string json_of(const api::DayViews& day) {
  return "{\"date\":" + json_string(day.date) + ",\"count\":" + std::to_string(day.count) +
         ",\"visitors\":" + std::to_string(day.visitors) + "}";
}

std::string json_of(const api::PostViews& post) {
  return "{\"title\":" + json_string(post.title) + ",\"slug\":" + json_string(post.slug) +
         ",\"views\":" + std::to_string(post.views) + "}";
}

std::string json_of(const api::BreakdownItem& item) {
  return "{\"label\":" + json_string(item.label) + ",\"count\":" + std::to_string(item.count) +
         ",\"pct\":" + std::to_string(item.pct) + "}";
}

std::string json_of(const api::ReferrerItem& item) {
  return "{\"host\":" + json_string(item.host) + ",\"count\":" + std::to_string(item.count) + "}";
}

// The records of the header are written by the same name.
using fake::json_of;

// A comma goes before every element but the first, detected by the output holding more than the
// opening bracket; an empty list gives [].
template <class T>
std::string join(const std::vector<T>& items) {
  std::string out = "[";
  for (const T& item : items) {
    if (out.size() > 1) out += ',';
    out += json_of(item);
  }
  return out + "]";
}

}  // namespace

std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string json_timestamp(api::Timestamp time) {
  using namespace std::chrono;
  // Flooring rather than truncating keeps the time of day non-negative for instants before the
  // clock's epoch, so hh_mm_ss splits a value under one day.
  const auto day = floor<days>(time);
  const year_month_day date(day);
  const hh_mm_ss<microseconds> clock(time - day);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  std::string out = "\"" + std::string(text);
  // The fraction is written only when nonzero, as six digits: 250 milliseconds gives .250000,
  // while a whole second goes straight to Z.
  if (const auto micros = clock.subseconds().count(); micros != 0) {
    std::snprintf(text, sizeof text, ".%06lld", static_cast<long long>(micros));
    out += text;
  }
  return out + "Z\"";
}

std::string json_of(const api::Tag& tag) {
  return "{\"id\":" + std::to_string(tag.id) + ",\"name\":" + json_string(tag.name) +
         ",\"slug\":" + json_string(tag.slug) + "}";
}

// Unset optional texts are written as null, so every blog object has the same members in the same
// order.
std::string json_of(const api::Blog& blog) {
  return "{\"id\":" + std::to_string(blog.id) + ",\"name\":" + json_string(blog.name) +
         ",\"slug\":" + json_string(blog.slug) +
         ",\"description\":" + optional_text(blog.description) +
         ",\"author_name\":" + optional_text(blog.author_name) +
         ",\"custom_domain\":" + optional_text(blog.custom_domain) +
         ",\"discoverable\":" + (blog.discoverable ? "true" : "false") +
         ",\"theme\":" + optional_text(blog.theme) +
         ",\"meta_title\":" + optional_text(blog.meta_title) +
         ",\"meta_description\":" + optional_text(blog.meta_description) +
         ",\"og_image\":" + optional_text(blog.og_image) +
         ",\"language\":" + optional_text(blog.language) +
         ",\"canonical_url\":" + optional_text(blog.canonical_url) +
         ",\"created_at\":" + json_timestamp(blog.created_at) +
         ",\"updated_at\":" + json_timestamp(blog.updated_at) + "}";
}

// published_at is null when unset; tags are written as full tag objects through join.
std::string json_of(const api::Post& post) {
  return "{\"id\":" + std::to_string(post.id) + ",\"title\":" + json_string(post.title) +
         ",\"slug\":" + json_string(post.slug) + ",\"excerpt\":" + optional_text(post.excerpt) +
         ",\"content\":" + optional_text(post.content) +
         ",\"featured_image\":" + optional_text(post.featured_image) +
         ",\"status\":" + json_string(post.status) + ",\"published_at\":" +
         (post.published_at ? json_timestamp(*post.published_at) : std::string("null")) +
         ",\"tags\":" + join(post.tags) + ",\"created_at\":" + json_timestamp(post.created_at) +
         ",\"updated_at\":" + json_timestamp(post.updated_at) + "}";
}

std::string json_of(const api::BlogStatistics& statistics) {
  return "{\"total_views\":" + std::to_string(statistics.total_views) +
         ",\"unique_visitors\":" + std::to_string(statistics.unique_visitors) +
         ",\"active_visitors\":" + std::to_string(statistics.active_visitors) +
         ",\"views_by_day\":" + join(statistics.views_by_day) +
         ",\"top_posts\":" + join(statistics.top_posts) +
         ",\"by_device\":" + join(statistics.by_device) +
         ",\"by_country\":" + join(statistics.by_country) +
         ",\"by_referrer\":" + join(statistics.by_referrer) + "}";
}

std::string json_of(const api::LoginResponse& response) {
  return "{\"token\":" + json_string(response.token) +
         ",\"user\":{\"name\":" + json_string(response.user.name) +
         ",\"email\":" + json_string(response.user.email) + "}}";
}

// Elements are inserted as given, so each must already be valid JSON; commas follow the same rule
// as in join.
std::string json_page(const std::vector<std::string>& elements, const api::PaginationMeta& meta) {
  std::string data = "[";
  for (const std::string& element : elements) {
    if (data.size() > 1) data += ',';
    data += element;
  }
  return "{\"data\":" + data + "],\"meta\":{\"current_page\":" + std::to_string(meta.current_page) +
         ",\"last_page\":" + std::to_string(meta.last_page) +
         ",\"per_page\":" + std::to_string(meta.per_page) +
         ",\"total\":" + std::to_string(meta.total) + "}}";
}

std::string json_data(const std::string& element) {
  return "{\"data\":" + element + "}";
}

std::optional<std::map<std::string, BodyValue>> read_body_members(std::string_view body) {
  // The parser owns the parsed document, so object stays valid only while parser lives; both stay
  // local to this call.
  simdjson::dom::parser parser;
  // The padded copy gives simdjson the extra bytes past the end that it reads.
  const simdjson::padded_string padded(body);
  simdjson::dom::object object;
  // Text that fails to parse and any top-level value other than an object both give nullopt.
  if (parser.parse(padded).get_object().get(object) != simdjson::SUCCESS) return std::nullopt;
  std::map<std::string, BodyValue> members;
  for (const auto field : object) {
    BodyValue value;
    std::string_view text;
    simdjson::dom::array array;
    if (field.value.is_null()) {
      value.is_null = true;
    } else if (field.value.get_string().get(text) == simdjson::SUCCESS) {
      value.text = std::string(text);
    } else if (field.value.get_array().get(array) == simdjson::SUCCESS) {
      value.list.emplace();
      // Non-text elements are dropped, so ["a", 1] reads as a list with the single text "a".
      for (const auto element : array) {
        if (element.get_string().get(text) == simdjson::SUCCESS) value.list->emplace_back(text);
      }
    } else {
      // Numbers, booleans and objects are left out of the map altogether.
      continue;
    }
    // A key repeated in the body keeps its last value, as the map entry is overwritten.
    members[std::string(field.key)] = std::move(value);
  }
  return members;
}

}  // namespace inkra::fake
