/*
 * Serializes the request structs into compact JSON objects. Each to_json builds an ObjectWriter,
 * which owns the growing text and puts a comma before every key but the first. write_string quotes
 * and escapes each text. Nested values such as the tag array are written straight into the
 * writer's buffer after key. Members come out in call order, and absent optionals are left out
 * rather than written as null.
 */
#include "api/json_writer.h"

#include <string_view>

#include "base/ascii.h"

namespace inkra::api {
namespace {

void write_string(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (const std::string_view escape = ascii::short_escape(c); !escape.empty()) {
      out += escape;
    } else if (byte < 0x20) {
      out += "\\u00";
      ascii::append_hex_byte(out, byte, ascii::LOWER_HEX_DIGITS);
    } else {
      out += c;
    }
  }
  out += '"';
}

// Builds one compact object member by member.
class ObjectWriter {
 public:
  ObjectWriter() { out_ += '{'; }

  // Starts a member: the separator when one came before, the key and the colon.
  void key(std::string_view name) {
    if (!first_) out_ += ',';
    first_ = false;
    write_string(out_, name);
    out_ += ':';
  }

  void text(std::string_view name, std::string_view value) {
    key(name);
    write_string(out_, value);
  }

  void optional_text(std::string_view name, const std::optional<std::string>& value) {
    if (value) text(name, *value);
  }

  std::string& out() { return out_; }

  // Rvalue-qualified: it moves the buffer out, so it is called once, as
  // std::move(object).finish(), and the writer is spent after it.
  std::string finish() && {
    out_ += '}';
    return std::move(out_);
  }

 private:
  std::string out_;
  bool first_ = true;
};

// Writes the key through the writer, then the array directly into its buffer with commas only
// between elements. An empty vector still gives "tags":[].
void write_tags_field(ObjectWriter& object, const std::vector<std::string>& tags) {
  object.key("tags");
  std::string& out = object.out();
  out += '[';
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (i > 0) out += ',';
    write_string(out, tags[i]);
  }
  out += ']';
}

}  // namespace

std::string to_json(const LoginRequest& request) {
  ObjectWriter object;
  object.text("email", request.email);
  object.text("password", request.password);
  object.text("device_name", request.device_name);
  object.optional_text("totp_code", request.totp_code);
  return std::move(object).finish();
}

std::string to_json(const RegisterRequest& request) {
  ObjectWriter object;
  object.text("name", request.name);
  object.text("email", request.email);
  object.text("password", request.password);
  object.text("password_confirmation", request.password_confirmation);
  object.text("device_name", request.device_name);
  return std::move(object).finish();
}

std::string to_json(const CreateBlogRequest& request) {
  ObjectWriter object;
  object.text("name", request.name);
  object.text("slug", request.slug);
  object.optional_text("description", request.description);
  return std::move(object).finish();
}

std::string to_json(const PostRequest& request) {
  ObjectWriter object;
  object.optional_text("title", request.title);
  object.optional_text("slug", request.slug);
  object.optional_text("excerpt", request.excerpt);
  object.optional_text("content", request.content);
  object.optional_text("status", request.status);
  if (request.tags) write_tags_field(object, *request.tags);
  return std::move(object).finish();
}

}  // namespace inkra::api
