#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/records.h"

// The fake service's own JSON: it writes the records the way the real service does and
// reads the few request members it needs, independently of the client's JSON code.
namespace inkra::fake {

// Returns `text` as a JSON string literal.
std::string json_string(std::string_view text);

// Returns the timestamp as RFC 3339 in UTC ("2025-01-15T10:30:00Z", microseconds only
// when there are some).
std::string json_timestamp(api::Timestamp time);

// Return the record as a JSON object with every field.
std::string json_of(const api::Tag& tag);
std::string json_of(const api::Blog& blog);
std::string json_of(const api::Post& post);
std::string json_of(const api::BlogStatistics& statistics);
std::string json_of(const api::LoginResponse& response);

// Returns {"data":[...],"meta":{...}} of already written elements.
std::string json_page(const std::vector<std::string>& elements, const api::PaginationMeta& meta);

// Returns {"data":<element>}.
std::string json_data(const std::string& element);

// One member of a request body: a text, a list of texts, or null.
struct BodyValue {
  std::optional<std::string> text;
  std::optional<std::vector<std::string>> list;
  bool is_null = false;
};

// Returns the members of a JSON object body whose values are texts, lists of texts or
// null (others are left out), or none when the body is no JSON object.
std::optional<std::map<std::string, BodyValue>> read_body_members(std::string_view body);

}  // namespace inkra::fake
