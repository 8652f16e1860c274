#include "support/scoped_environment.h"

#include <stdlib.h>

namespace inkra::test_support {
namespace {

void assign(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

}  // namespace

ScopedEnvironment::~ScopedEnvironment() {
  // Newest first, so a variable changed twice ends with the value it had at the start.
  for (auto it = earlier_.rbegin(); it != earlier_.rend(); ++it) assign(it->first, it->second);
}

void ScopedEnvironment::set(const std::string& name, const std::optional<std::string>& value) {
  const char* earlier = ::getenv(name.c_str());
  earlier_.emplace_back(name, earlier ? std::optional<std::string>(earlier) : std::nullopt);
  assign(name, value);
}

}  // namespace inkra::test_support
