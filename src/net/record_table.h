#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

#include "net/json_reader.h"

// Records read from JSON by a table of their fields: each row names the key, says
// whether a missing key fails the read, and stores the value read by a value reader.
// One reader serves every table: the object form (keys in any order, unknown keys
// skipped, a repeated field refused, the first missing required field reported in
// field order) and the array form (values in field order, missing trailing fields
// defaulted while they have a default). A field left unread keeps the value of the
// default-constructed record, which is its default.
namespace inkra::net {

enum class Presence { required, defaulted };

// One row of a record's table; build it with `field`.
struct FieldSpec {
  std::string_view key;
  bool required = false;
  Status (*store)(JsonReader& reader, void* record) = nullptr;
};

namespace detail {

template <class Member>
struct MemberOf;
template <class Record, class Value>
struct MemberOf<Value Record::*> {
  using record = Record;
};

template <auto member, auto read>
Status store_field(JsonReader& reader, void* record) {
  using Record = typename MemberOf<decltype(member)>::record;
  auto value = std::invoke(read, reader);
  if (!value) return forward_error(value);
  static_cast<Record*>(record)->*member = std::move(*value);
  return {};
}

// Reads one record in either form into `record` by its table; `expected` names it
// ("struct Blog") in failure messages.
Status read_fields(JsonReader& reader, std::string_view expected, std::span<const FieldSpec> fields,
                   void* record);

}  // namespace detail

// A row for the data member `member`, filled by `read` (a callable taking the reader
// and giving Result<value>, such as &JsonReader::read_string or read_optional<...>).
template <auto member, auto read>
constexpr FieldSpec field(std::string_view key, Presence presence) {
  return {key, presence == Presence::required, &detail::store_field<member, read>};
}

// The table of one record type: its name in messages and its fields in order.
template <class Record, std::size_t N>
struct RecordSpec {
  std::string_view expected;  // such as "struct Blog"
  std::array<FieldSpec, N> fields;
};

// The record at the reader's next value, read by its table.
template <class Record, std::size_t N>
Result<Record> read_record(JsonReader& reader, const RecordSpec<Record, N>& layout) {
  static_assert(N <= 64, "a record table holds at most 64 fields");
  Record record{};
  if (auto read = detail::read_fields(reader, layout.expected, layout.fields, &record); !read) {
    return forward_error(read);
  }
  return record;
}

}  // namespace inkra::net
