#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <tl/expected.hpp>

namespace inkra {

// An error value: the outermost message first, then each cause inward.
class Error {
 public:
  explicit Error(std::string message) { chain_.push_back(std::move(message)); }

  // Returns this error with `outer` as its new outermost message.
  Error context(std::string outer) && {
    chain_.insert(chain_.begin(), std::move(outer));
    return std::move(*this);
  }

  // The outermost message: the text a flow shows after its own prefix.
  const std::string& message() const { return chain_.front(); }

  // Every message, outermost first; never empty.
  const std::vector<std::string>& chain() const { return chain_; }

  bool operator==(const Error&) const = default;

 private:
  std::vector<std::string> chain_;
};

template <class T>
using Result = tl::expected<T, Error>;
using Status = tl::expected<void, Error>;

// The failed result of a fresh error with no cause.
inline tl::unexpected<Error> fail(std::string message) {
  return tl::unexpected<Error>(Error(std::move(message)));
}

// The failed result of `cause` under the outer context text.
inline tl::unexpected<Error> fail(std::string outer, Error cause) {
  return tl::unexpected<Error>(std::move(cause).context(std::move(outer)));
}

// Adds a context text to a failed result; a success passes through unchanged.
template <class T>
Result<T> with_context(Result<T> result, std::string outer) {
  if (!result) return fail(std::move(outer), std::move(result.error()));
  return result;
}

// The whole chain as written after "Error: ": the message, then "Caused by:" and each
// cause (indented by four blanks alone, numbered when several), ending in a line feed.
std::string render_chain(const Error& error);

}  // namespace inkra
