/*
 * Reads one JSON record into caller memory through a table of field specs. read_fields opens the
 * record and sends a JSON object to read_object and an array to read_array. Object members match
 * specs by key; unknown keys are skipped, and duplicate or missing required fields fail. Array
 * elements match specs by position; missing trailing optional fields are allowed and extra
 * elements fail.
 */
#include "net/record_table.h"

#include <cstdint>
#include <string>

namespace inkra::net {
namespace {

// The index of the field named `key`, or the table's size.
std::size_t find_field(std::span<const FieldSpec> fields, std::string_view key) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].key == key) return i;
  }
  // The table's size serves as the not-found mark, which the caller compares against; when two
  // specs share a key, the first wins.
  return fields.size();
}

std::string with_elements(std::string_view expected, std::size_t count) {
  // For example, ("a point", 2) gives "a point with 2 elements", and a count of 1 gives the
  // singular.
  return std::string(expected) + " with " + std::to_string(count) +
         (count == 1 ? " element" : " elements");
}

// Stores one field's value with the field named in any failure beneath it.
Status store(JsonReader& reader, std::string_view expected, const FieldSpec& field, void* record) {
  const JsonReader::FieldLabel outer = reader.set_label({field.key, expected});
  Status stored = field.store(reader, record);
  // set_label returned the label in force before; it is put back whether store succeeded or
  // failed, so later failures are not named after this field.
  reader.set_label(outer);
  return stored;
}

Status read_object(JsonReader& reader, JsonReader::Container& container, std::string_view expected,
                   std::span<const FieldSpec> fields, void* record) {
  std::uint64_t seen = 0;
  std::string key;
  for (;;) {
    auto more = reader.next_member(container, key);
    if (!more) return forward_error(more);
    if (!*more) break;
    const std::size_t index = find_field(fields, key);
    if (index == fields.size()) {
      if (auto skipped = reader.skip_value(); !skipped) return skipped;
      continue;
    }
    // The field at index i is marked as seen by bit i of `seen`.
    const std::uint64_t bit = std::uint64_t{1} << index;
    if ((seen & bit) != 0) {
      return reader.failure("duplicate field `" + key + "` of " + std::string(expected));
    }
    seen |= bit;
    if (auto stored = store(reader, expected, fields[index], record); !stored) return stored;
  }
  // For example, specs {id required, name optional} and the object {"name": ...} fail with
  // "missing field `id`".
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].required && (seen & (std::uint64_t{1} << i)) == 0) {
      return reader.failure("missing field `" + std::string(fields[i].key) + "`, expected " +
                            std::string(expected));
    }
  }
  return {};
}

Status read_array(JsonReader& reader, JsonReader::Container& container, std::string_view expected,
                  std::span<const FieldSpec> fields, void* record) {
  bool ended = false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Once the array has ended, it is not read again and each remaining spec must be optional:
    // three specs with the last optional accept a two-element array.
    if (!ended) {
      auto more = reader.next_element(container);
      if (!more) return forward_error(more);
      ended = !*more;
    }
    if (ended) {
      if (!fields[i].required) continue;
      return reader.failure("invalid length " + std::to_string(i) + ", expected " +
                            with_elements(expected, fields.size()));
    }
    if (auto stored = store(reader, expected, fields[i], record); !stored) return stored;
  }
  if (ended) return {};
  // Every spec has taken an element, so the array must end here; a further element fails.
  auto more = reader.next_element(container);
  if (!more) return forward_error(more);
  if (*more) {
    return reader.failure("invalid length: more than " + std::to_string(fields.size()) +
                          " elements, expected " + with_elements(expected, fields.size()));
  }
  return {};
}

}  // namespace

namespace detail {

Status read_fields(JsonReader& reader, std::string_view expected, std::span<const FieldSpec> fields,
                   void* record) {
  auto container = reader.open_record(expected);
  if (!container) return forward_error(container);
  return container->object ? read_object(reader, *container, expected, fields, record)
                           : read_array(reader, *container, expected, fields, record);
}

}  // namespace detail
}  // namespace inkra::net
