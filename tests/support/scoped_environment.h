#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace inkra::test_support {

// Sets or unsets environment variables while it lives; when it ends, each variable it
// touched has again the value it had before, or its absence.
class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  // Sets `name` to `value`, or unsets it when `value` is none.
  void set(const std::string& name, const std::optional<std::string>& value);
  // Unsets `name`.
  void unset(const std::string& name) { set(name, std::nullopt); }

 private:
  // Each variable with its value before the change, in the order of the changes.
  std::vector<std::pair<std::string, std::optional<std::string>>> earlier_;
};

}  // namespace inkra::test_support
