#pragma once

#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <utility>
#include <vector>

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

// The value of a fallible operation, or why it failed. Discarding one is a warning (an
// error where warnings are errors, as in CI), so no failure goes unseen.
template <class T>
class [[nodiscard]] Result : public tl::expected<T, Error> {
 public:
  using tl::expected<T, Error>::expected;
  Result() = default;
  // Takes the plain results that tl::expected's own operations (`map`, ...) return.
  Result(tl::expected<T, Error> result) : tl::expected<T, Error>(std::move(result)) {}
};

// The outcome of a fallible operation that yields no value.
using Status = Result<void>;

// The failed result of a fresh error with no cause.
inline tl::unexpected<Error> fail(std::string message) {
  return tl::unexpected<Error>(Error(std::move(message)));
}

// The failed result of `cause` under the outer context text.
inline tl::unexpected<Error> fail(std::string outer, Error cause) {
  return tl::unexpected<Error>(std::move(cause).context(std::move(outer)));
}

// The failure of `result` passed up unchanged, its error moved out rather than copied:
// `if (!text) return forward_error(text);`. (A result dropped on purpose is spelled
// `(void)call();`.)
template <class T>
tl::unexpected<Error> forward_error(tl::expected<T, Error>& result) {
  return tl::unexpected<Error>(std::move(result.error()));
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
